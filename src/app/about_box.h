#pragma once
// The about box: the program's title, the link to the maker's home page, our picture, the
// legal notice and "Close".

#include <QWidget>
#include <filesystem>
#include <string>

#include "window_style.h"

class QLabel;
class QPushButton;

namespace orv::app {

class Messages;
class UrlOpener;

class AboutBox : public QWidget {
    Q_OBJECT
  public:
    AboutBox(const Twips& twips, const std::string& homePage, const std::filesystem::path& picture,
             UrlOpener& urls, Messages& messages, QWidget* parent = nullptr);

    QLabel* Link() const { return link_; }
    QPushButton* CloseButton() const { return close_; }
    QLabel* VersionLabel() const { return version_; }

    static constexpr int kWidth = 6870;   // twips
    static constexpr int kHeight = 3630;  // twips, title bar included

  signals:
    void closeClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc closes it, as it closes every other box.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OpenHomePage();

    std::string homePage_;
    UrlOpener& urls_;
    Messages& messages_;
    QLabel* link_;
    QPushButton* close_;
    QLabel* version_ = nullptr;
};

}  // namespace orv::app
