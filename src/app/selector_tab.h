#pragma once
// The tab "Open Point Selector": the week buttons, the point chooser and the list of the
// days and periods in which each system opens the chosen point.

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "chooser.h"
#include "look.h"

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
    // Marks the items of the next opening from now (indices into the items); clears the rest.
    void MarkItems(const std::vector<std::size_t>& items);
    std::vector<std::size_t> MarkedItems() const;

    Chooser* PointChooser() const { return chooser_; }
    QListWidget* List() const { return list_; }

  signals:
    void weekButton(int index);  // 0 previous, 1 current, 2 next
    void pointChosen();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    Twips twips_;
    std::array<QPushButton*, 3> buttons_{};
    Chooser* chooser_;   // DBCombo1
    QLabel* hint_;       // SelPts
    QListWidget* list_;  // List2(1)
};

}  // namespace orv::app
