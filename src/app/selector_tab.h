#pragma once
// The tab "Open Point Selector": the week buttons, the point chooser and the list of the
// days and periods in which each system opens the chosen point.

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "chooser.h"
#include "window_style.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orv::app {

class SelectorTab : public QWidget {
    Q_OBJECT
  public:
    SelectorTab(const Twips& twips, const std::vector<std::string>& points,
                QWidget* parent = nullptr);

    void SetPointChooserVisible(bool visible);
    std::string PointKey() const;
    void ShowItems(const std::vector<std::string>& items);
    // The chosen point's reference line, shown under the chooser and as the tooltip of the
    // list's lines; and the line that names the settings off their default. Each is hidden
    // when empty.
    void SetReference(const QString& line);
    void SetNote(const QString& line);
    QString Reference() const;
    QString Note() const;
    // Marks the items of the next opening from now (indices into the items); clears the rest.
    void MarkItems(const std::vector<std::size_t>& items);
    std::vector<std::size_t> MarkedItems() const;

    Chooser* PointChooser() const { return chooser_; }
    // The line that says a typed text names no point; "" when none is shown.
    QString TypedProblem() const;
    void ShowTypedProblem(const QString& line);
    QComboBox* SpanChooser() const { return span_; }
    QListWidget* List() const { return list_; }

  signals:
    void weekButton(int index);  // 0 previous, 1 current, 2 next
    void pointChosen();
    void spanChosen(int weeks);  // 1, 2, 4 or 12

  private:
    void TipItems();

    Twips twips_;
    std::array<QPushButton*, 3> buttons_{};
    Chooser* chooser_ = nullptr;   // DBCombo1
    QLabel* hint_ = nullptr;       // SelPts
    QListWidget* list_ = nullptr;  // the openings found
    QComboBox* span_ = nullptr;    // how many weeks the list covers
    QLabel* reference_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* typed_ = nullptr;  // why a typed text chose no point
};

}  // namespace orv::app
