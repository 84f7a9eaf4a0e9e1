#pragma once
// The program's help: HTML pages in the help folder of the program folder, shown in a
// viewer window of the program.

#include <QPointer>
#include <filesystem>
#include <memory>
#include <string>

class QTextBrowser;
class QWidget;

namespace orv::app {

class HelpService {
  public:
    virtual ~HelpService() = default;
    // Shows the page `topic` (a file name such as "copyright1.htm"); returns the empty text
    // on success, otherwise what the user must be told.
    virtual std::string ShowTopic(const std::string& topic) = 0;
};

// A QTextBrowser window over the pages of helpFolder; links between the pages work, pages
// elsewhere are not followed.
class HelpViewer : public HelpService {
  public:
    explicit HelpViewer(std::filesystem::path helpFolder);
    ~HelpViewer() override;
    std::string ShowTopic(const std::string& topic) override;
    QWidget* Window() const;  // null until the first page is shown

  private:
    std::filesystem::path folder_;
    QPointer<QTextBrowser> browser_;
};

}  // namespace orv::app
