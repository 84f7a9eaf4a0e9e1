#pragma once
// Combo boxes that report every choice the user commits: a pick in the drop-down list with
// the mouse or the keyboard, the arrow keys or the wheel over the closed box, a typed text
// completed to an entry and confirmed with Enter. The report comes once the combo holds the
// new entry, so its text names what was chosen. Texts written by the program are not
// reported, and an editable chooser never keeps a typed text that names no entry: leaving
// it puts back the chosen entry's name.

#include <QComboBox>
#include <functional>

namespace orv::app {

class Chooser : public QComboBox {
    Q_OBJECT
  public:
    explicit Chooser(bool editable, QWidget* parent = nullptr);

    // Sets the text without a report: selects the matching entry, or for an editable
    // chooser writes the text.
    void SetText(const QString& text);
    // The name of the chosen entry (the typed text of an editable chooser while it is being
    // typed is not a choice): its key where the entry shows another text.
    QString ChosenText() const;
    // Shows the entries by other texts (texts[i] for entry i, which keeps its name as its
    // key): SetText and a typed text still find an entry by its key.
    void ShowEntriesAs(const QStringList& texts);
    // For an editable chooser: the entry a typed text stands for when it is not an entry's
    // own text (a code, a pinyin, characters, an English name), "" for none.
    void SetResolver(std::function<QString(const QString&)> resolve) { resolve_ = std::move(resolve); }

  signals:
    void chosen();
    // Enter on a text that stands for no entry; the box goes back to the chosen entry.
    void unknownText(const QString& text);

  private:
    void TypedTextDone();
    int Find(const QString& text) const;  // by the shown text or the key; -1 for none
    std::function<QString(const QString&)> resolve_;
    bool writing_ = false;
};

}  // namespace orv::app
