#pragma once

#include <QTableView>

#include <string>

namespace zynor {

class ResultModel;

// The result list: one column headed by the model, grid lines, uniform rows,
// several rows selectable, a hand pointer and the hovered row underlined.
// A table view keeps only its row heights per row, so a million rows lay out
// at once.
class ResultView final : public QTableView {
    Q_OBJECT
public:
    explicit ResultView(QWidget* parent = nullptr);

    void SetResultModel(ResultModel* model);
    ResultModel* Model() const { return m_model; }

    // The topmost selected row, whatever order the rows were selected in; -1
    // when none is selected.
    int FirstSelectedRow() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void UpdateRowHeight();

    ResultModel* m_model = nullptr;
};

} // namespace zynor
