// The history as a table, for a player who does not see the chart: a row a sample, its game
// time first, then every figure as the game writes it, and last the events of its moment (the
// marks under the charts); with a game compared, its figures at the same game time follow. The
// rows grow as samples come.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>

namespace corvalund::chronicle {
class History;
}  // namespace corvalund::chronicle

namespace corvalund::ui::history {

class SampleTable final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit SampleTable(const chronicle::History& history, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // Takes in the samples the history has gained since the last call.
    void takeNewSamples();
    // The figures of another game, who played it, beside each row's.
    void compareWith(const chronicle::History& other, const QString& who);
    [[nodiscard]] static int eventsColumn();

private:
    [[nodiscard]] QString eventsAt(std::int64_t ms) const;

    const chronicle::History& history_;
    const chronicle::History* compared_ = nullptr;
    QString who_;
    int rows_ = 0;
};

}  // namespace corvalund::ui::history
