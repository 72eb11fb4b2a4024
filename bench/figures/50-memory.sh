# Resident memory over a whole game (bench_memory_game, a process of its own): after Start, and
# after eleven game days played as in the longest game.
need bench_memory_game || return 0
"$bin/bench_memory_game" >"$work/memory.txt"
s=$(awk '$1 == "start_kib" {print $2}' "$work/memory.txt")
e=$(awk '$1 == "end_kib" {print $2}' "$work/memory.txt")
figure "RSS growth over 11 game days, headless (KiB)" "$((e - s))" "$s (RSS after Start)" \
    "$(ratio "$e" "$s" 3)" "<= 1.6"
