/*
 * Supplies two fixed lists of names, each kept in a vector inside its own function and handed out
 * by const reference. A vector is built on the first call of its function and stays until static
 * objects are destroyed at exit, so callers need no set-up and neither list depends on the other.
 * Nothing changes a list once it is built, so its size and order hold for the whole run. Neither
 * is empty, so there is a first element and a remainder by the size never divides by zero.
 */
#include "intel/names.h"

namespace corvalund {

// Gives the same vector on each call, with positions 0 to 18. Binding the result to a const
// reference copies nothing; storing it in a plain vector copies the strings. The name at position
// 13 has a space in it, so code that cuts text at spaces would take only half of it.
const std::vector<std::string>& realmNames() {
    // Built when control first gets here, not at program start, so a static object of another file
    // can call this from its own constructor. If several threads come first together, one builds
    // and the others wait. If building throws, the next call tries again.
    static const std::vector<std::string> names = {
        "Ashcroft", "Busofino", "Chelom", "Cotem",      "Crevasol", "Dimna",  "Dree",
        "Eirik",    "Hilfe",    "Hugar",  "Istleguard", "Kelbourg", "Maddox", "Olaf Hallow",
        "Rolhand",  "Shyne",    "Thuur",  "Torqu",      "Weergal",
    };
    // The reference outlives the call only because the vector is static; with an ordinary local
    // the caller would hold a destroyed object.
    return names;
}

// Works as realmNames does, with positions 0 to 399. Rows hold six names, the last one four, so a
// position can be counted: the tenth row begins at 54, and its fourth name, Bedrik, is at 57. A
// name inserted in the middle moves each later one up by a position, which changes what a stored
// index means.
const std::vector<std::string>& rulerNames() {
    // Each name needs its comma: the language joins neighbouring string literals, so without the
    // one after "Ada" the code would still compile, hold "AdaAdasien" and be one name short. A new
    // name goes where plain character comparison puts it, as "Cin" stands before "Ciratram"
    // because n comes before r.
    static const std::vector<std::string> names = {
        "Abayn",       "Abirassa",    "Aciamar",     "Acilallan",   "Acilanidd",   "Acoeviel",
        "Ada",         "Adasien",     "Aderraclya",  "Adiadien",    "Adirerien",   "Adraleli",
        "Adrelaria",   "Adreria",     "Adrerraldan", "Adroredda",   "Adwaetha",    "Adwareron",
        "Adwerakon",   "Adwerinidd",  "Adwigorin",   "Adwili",      "Aerinia",     "Afardoweth",
        "Afidda",      "Aforeband",   "Aforemos",    "Agracia",     "Agraewien",   "Agraresa",
        "Agrerrannor", "Agrewen",     "Agriressa",   "Agruveth",    "Alalede",     "Alaulian",
        "Aligowen",    "Alilawin",    "Arardohan",   "Aredien",     "Arelan",      "Arelia",
        "Areritrem",   "Arireveth",   "Asaew",       "Asardothien", "Aserissi",    "Asic",
        "Asigosean",   "Asilin",      "Asiraw",      "Asonna",      "Astalerin",   "Asteidith",
        "Asteld",      "Asterican",   "Astiatlan",   "Bedrik",      "Bemma",       "Bendav",
        "Benidd",      "Biraven",     "Bire",        "Boarith",     "Breabaen",    "Briranad",
        "Brisa",       "Broird",      "Cadardometh", "Cadigon",     "Cardomma",    "Cauloth",
        "Caweth",      "Cayhar",      "Ceish",       "Celinydd",    "Celiswen",    "Charith",
        "Cheib",       "Cherili",     "Chiasean",    "Chyjar",      "Cialle",      "Cider",
        "Cilakoth",    "Cilathien",   "Cilili",      "Cillan",      "Cin",         "Ciratram",
        "Cirevia",     "Ciwia",       "Coimar",      "Comaron",     "Creikith",    "Crerabaen",
        "Cria",        "Cryder",      "Culath",      "Derilian",    "Diekoth",     "Direwia",
        "Dralewyn",    "Drardoveth",  "Drelade",     "Drerrak",     "Drilitha",    "Droewin",
        "Druba",       "Dwaemeth",    "Dwaotlan",    "Dwares",      "Dweanwan",    "Dwossi",
        "Edaedien",    "Edaef",       "Edalith",     "Edaylith",    "Edeakor",     "Edeild",
        "Ederradia",   "Edoiniel",    "Edumeth",     "Elaorid",     "Elardomwen",  "Elaunna",
        "Eletha",      "Eloec",       "Eowilirwen",  "Eowoi",       "Eowossi",     "Erabwyn",
        "Eraleli",     "Erardondra",  "Erauwan",     "Ethadien",    "Ethauthiel",  "Etheidien",
        "Ethelith",    "Etieclya",    "Etoewyn",     "Etoiria",     "Etoiwyn",     "Falethien",
        "Falirith",    "Fiash",       "Fomach",      "Frao",        "Freraclya",   "Fromalin",
        "Galeasien",   "Galeaveth",   "Galeawyn",    "Galerash",    "Galieclya",   "Galielind",
        "Galiven",     "Galoidda",    "Gaowyr",      "Girang",      "Glaclya",     "Glardondra",
        "Gojar",       "Goret",       "Griwen",      "Groinyth",    "Gung",        "Gwalisean",
        "Gwela",       "Gwelaveth",   "Gweliniel",   "Gwelitram",   "Gweridia",    "Gwiald",
        "Gwilawen",    "Gwindra",     "Gwoclya",     "Gworeldan",   "Haeissi",     "Haigodda",
        "Hairerwen",   "Haret",       "Hauron",      "Haydon",      "Heiswen",     "Hiallan",
        "Hoach",       "Ibalian",     "Ibulind",     "Jae",         "Jeraecien",   "Jeraemeth",
        "Jeralewen",   "Jerardollan", "Jeredrin",    "Jerililia",   "Jerinna",     "Jerohal",
        "Jiaron",      "Johanidd",    "Kaan",        "Kale",        "Kalebeth",    "Kaliwen",
        "Kassi",       "Kedaemwen",   "Kedeabeth",   "Kedeiwien",   "Kedirali",    "Kedoenwan",
        "Kedof",       "Kedoloth",    "Kedomatlan",  "Kerath",      "Keswen",      "Kiewen",
        "Kimond",      "Koabaen",     "Laerith",     "Laremeth",    "Larendatram", "Larian",
        "Larilacan",   "Leawen",      "Legauric",    "Legeradus",   "Legilithiel", "Lelian",
        "Len",         "Lerrad",      "Lial",        "Lirwen",      "Lothaeth",    "Lothaob",
        "Lothelaloth", "Lothelish",   "Lothiraria",  "Lothiweth",   "Lothyveth",   "Mae",
        "Maeniel",     "Mardorith",   "Mealdan",     "Media",       "Meri",        "Merimwen",
        "Migob",       "Mired",       "Mireramar",   "Miridda",     "Miroith",     "Nalirwen",
        "Neared",      "Neash",       "Nerrader",    "Nevudd",      "Nydaewyr",    "Nydaliv",
        "Nydardokin",  "Nydare",      "Nydeadric",   "Nydealla",    "Nydeathiel",  "Nydelle",
        "Nyderawen",   "Nyderini",    "Nydililath",  "Nydirat",     "Nydoitha",    "Nyrien",
        "Ocaeveth",    "Ocaledric",   "Oceard",      "Ocelinn",     "Ocilalia",    "Ocoreng",
        "Oledrilath",  "Oliliband",   "Olithiel",    "Olowyr",      "Olyldan",     "Onarerith",
        "Onaunia",     "Onendalin",   "Oneralle",    "Onuf",        "Pardodia",    "Peawia",
        "Pedrind",     "Peritha",     "Pielia",      "Poag",        "Poth",        "Prardomma",
        "Prawen",      "Preven",      "Prie",        "Priem",       "Prirallan",   "Provudd",
        "Pruniel",     "Qaledith",    "Qaydda",      "Qimeth",      "Qydric",      "Rauc",
        "Redriwin",    "Relaba",      "Rhaylin",     "Rherilith",   "Rhiaria",     "Rhilawen",
        "Rhokoth",     "Rhoreclya",   "Rhywen",      "Sevaen",      "Sevalebaen",  "Seveavia",
        "Sevewiel",    "Sevohamas",   "Sevuri",      "Siarid",      "Taledus",     "Tedritlan",
        "Thelil",      "Then",        "Theraveth",   "Theria",      "Thoard",      "Tiedda",
        "Tirassi",     "Toessi",      "Traeven",     "Treakon",     "Treib",       "Triend",
        "Triliwen",    "Trilla",      "Ulardothien", "Ulealian",    "Uloev",       "Umalekoth",
        "Umeadda",     "Umiered",     "Umirakith",   "Umirien",     "Umoarith",    "Umoew",
        "Umohanydd",   "Unabwyn",     "Unaliweth",   "Unand",       "Unaubaen",    "Unelap",
        "Uniekith",    "Unodith",     "Unysien",     "Vaulian",     "Vear",        "Veli",
        "Viradan",     "Wardonnor",   "Wautha",      "Wawen",       "Weband",      "Wendarwen",
        "Weranad",     "Werralia",    "Wicaem",      "Wicayma",     "Wicean",      "Wiceven",
        "Wicillan",    "Wicoalith",   "Wicoiwan",    "Wieclya",     "Wilijan",     "Wirawen",
        "Wirehar",     "Wiweth",      "Woarith",     "Woi",         "Woilian",     "Womam",
        "Yaliwen",     "Ybedrikith",  "Ybialith",    "Ybiradith",   "Ybyniel",     "Yeak",
        "Yeallan",     "Yeirwen",     "Yiclya",      "Yilivia",     "Zaong",       "Zelibeth",
        "Zelikin",     "Zelinnon",    "Zeliwen",     "Ziavia",
    };
    // A caller cannot add to or reorder a const vector, so pointers to its names hold until exit.
    return names;
}

}  // namespace corvalund
