#pragma once
// Combo boxes that report a mouse button released over them: over the text field, the
// button or the drop-down list. The report comes after the combo has taken the picked
// entry, so that its text is the new one. Keyboard choices are not reported.

#include <QComboBox>

namespace orv::app {

class Chooser : public QComboBox {
    Q_OBJECT
  public:
    explicit Chooser(bool editable, QWidget* parent = nullptr);

    // Sets the text: selects the matching entry, or for an editable chooser writes the text.
    void SetText(const QString& text);

  signals:
    void mouseReleased();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void ReportLater();
};

}  // namespace orv::app
