/*
 * Presents a game's samples as table rows, oldest first, with the game time, the figures and the
 * events of that moment, and a compared game's figures to the right when there is one. Cells are
 * read from the histories when a view asks for them; the model itself keeps just the number of
 * rows it has announced. New samples therefore stay out of the table until takeNewSamples() runs,
 * and a comparison resets the whole model because it changes the columns.
 */
#include "ui/history/sample_table.h"

#include <algorithm>
#include <string>

#include "chronicle/history.h"
#include "foundation/numtext.h"
#include "foundation/outside_text.h"
#include "ui/history/chart_lines.h"
#include "ui/history/game_time.h"
#include "ui/look.h"

namespace corvalund::ui::history {

SampleTable::SampleTable(const chronicle::History& history, QObject* parent)
    : QAbstractTableModel(parent),
      history_(history),
      rows_(static_cast<int>(history.sampleCount())) {}

// Answers with the announced count, not the history's own, which may already be ahead: a view must
// not meet rows before their insertion is signalled.
int SampleTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int SampleTable::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return eventsColumn() + 1 +
           (compared_ != nullptr ? static_cast<int>(chronicle::columns().size()) : 0);
}

// Divides the two games' figures. With 10 figures, column 0 is the time, 1 to 10 are this game's,
// 11 is the events and 12 to 21 the compared game's.
int SampleTable::eventsColumn() {
    return 1 + static_cast<int>(chronicle::columns().size());
}

QString SampleTable::eventsAt(std::int64_t ms) const {
    // Every event has a sample at its moment; they are kept in the order of their time.
    const auto& events = history_.events();
    // Finds the first event at ms; the loop then takes each one sharing that time, so two at one
    // moment are joined by "; " and none gives an empty cell.
    auto it = std::lower_bound(events.begin(), events.end(), ms,
                               [](const RealmEvent& e, std::int64_t at) { return e.ms < at; });
    QStringList said;
    for (; it != events.end() && it->ms == ms; ++it) {
        said << qstr(std::string(eventKindName(it->kind))) + QLatin1Char(' ') +
                    qstr(displayed(it->text));
    }
    return said.join(QStringLiteral("; "));
}

QVariant SampleTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) {
        return {};
    }
    const auto sample = static_cast<std::size_t>(index.row());
    if (role == Qt::DisplayRole) {
        if (index.column() == 0) {
            return qstr(clockText(history_.sampleMs(sample)));
        }
        if (index.column() == eventsColumn()) {
            return eventsAt(history_.sampleMs(sample));
        }
        // Columns this far right exist only while compared_ is set, as columnCount() adds them on
        // that condition, so it can be dereferenced here.
        if (index.column() > eventsColumn()) {
            // The other game as it stood at this row's game time.
            const auto other = sampleAt(*compared_, history_.sampleMs(sample));
            const auto column = static_cast<std::size_t>(index.column() - eventsColumn() - 1);
            // Blank, not zero, where the other game has no sample to show for this time.
            return other ? qstr(NumText(compared_->value(*other, column))) : QString();
        }
        return qstr(NumText(history_.value(sample, static_cast<std::size_t>(index.column() - 1))));
    }
    if (role == Qt::TextAlignmentRole && index.column() > 0 && index.column() != eventsColumn()) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant SampleTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section == 0) {
        return QStringLiteral("Time");
    }
    if (section == eventsColumn()) {
        return QStringLiteral("Events");
    }
    const auto& columns = chronicle::columns();
    if (section > eventsColumn()) {
        const auto column = static_cast<std::size_t>(section - eventsColumn() - 1);
        return column < columns.size()
                   ? qstr(std::string(columns[column].title)) + QStringLiteral(" (") + who_ + u')'
                   : QVariant();
    }
    const auto column = static_cast<std::size_t>(section - 1);
    return column < columns.size() ? qstr(std::string(columns[column].title)) : QVariant();
}

// Keeps a pointer to other, not a copy, so other has to live as long as the table shows it.
void SampleTable::compareWith(const chronicle::History& other, const QString& who) {
    beginResetModel();
    compared_ = &other;
    who_ = who;
    endResetModel();
}

void SampleTable::takeNewSamples() {
    const auto count = static_cast<int>(history_.sampleCount());
    if (rows_ > 0) {
        // The last row's moment may have gone on since it was shown.
        emit dataChanged(index(rows_ - 1, 0), index(rows_ - 1, columnCount() - 1));
    }
    if (count > rows_) {
        // Qt wants the first and last new row, inclusive, and the count changed between the begin
        // and end calls: going from 5 rows to 7 announces rows 5 to 6.
        beginInsertRows({}, rows_, count - 1);
        rows_ = count;
        endInsertRows();
    }
}

}  // namespace corvalund::ui::history
