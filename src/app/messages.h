#pragma once
// Messages the user must read, shown in message boxes.

#include <string>

class QWidget;

namespace orv::app {

class Messages {
  public:
    virtual ~Messages() = default;
    virtual void Error(const std::string& text) = 0;        // something failed
    virtual void Information(const std::string& text) = 0;  // something is not available
};

// Modal message boxes over `parent` (which may be null).
class MessageBoxes : public Messages {
  public:
    explicit MessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Error(const std::string& text) override;
    void Information(const std::string& text) override;

  private:
    QWidget* parent_;
};

}  // namespace orv::app
