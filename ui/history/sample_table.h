// The history as a table, for a player who does not see the chart: a row a sample, its game
// time first and then every figure as the game writes it, the rows growing as samples come.
#pragma once

#include <QAbstractTableModel>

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

private:
    const chronicle::History& history_;
    int rows_ = 0;
};

}  // namespace corvalund::ui::history
