#include "selector_tab.h"

#include <QLabel>
#include <algorithm>
#include <QListWidget>
#include <QPushButton>

namespace orv::app {

namespace {
constexpr int kMargin = 60;
constexpr int kButtonWidth = 2000, kButtonHeight = 410;
constexpr int kChooserWidth = 5145, kChooserHeight = 360;
constexpr int kListWidth = 7665;  // its design height, 5100, is what the page leaves
}  // namespace

SelectorTab::SelectorTab(const Twips& twips, const std::vector<std::string>& points,
                         QWidget* parent)
    : QWidget(parent),
      twips_(twips),
      chooser_(new Chooser(true, this)),
      hint_(new QLabel("< Select Open Point", this)),
      list_(new QListWidget(this)) {
    const char* labels[] = {"&Previous Week", "&Current Week", "&Next Week"};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(labels[i], this);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { emit weekButton(i); });
    }
    for (const std::string& p : points) chooser_->addItem(QString::fromStdString(p));
    connect(chooser_, &Chooser::chosen, this, &SelectorTab::pointChosen);
    PaintText(hint_, colours::kRed);
    list_->setFont(FixedFont(9.75));
    Paint(list_, colours::kBlue, colours::kBox);
}

void SelectorTab::SetPointChooserVisible(bool visible) {
    chooser_->setVisible(visible);
}

std::string SelectorTab::PointKey() const {
    return chooser_->ChosenText().toStdString();
}

void SelectorTab::ShowItems(const std::vector<std::string>& items) {
    list_->clear();
    for (const std::string& item : items) list_->addItem(QString::fromStdString(item));
}

void SelectorTab::MarkItems(const std::vector<std::size_t>& items) {
    static const QColor kNext{0xFF, 0xD9, 0x66};
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const bool next =
            std::find(items.begin(), items.end(), static_cast<std::size_t>(i)) != items.end();
        QFont f = list_->font();
        f.setBold(next);
        item->setFont(f);
        item->setBackground(next ? QBrush(kNext) : QBrush());
        item->setData(Qt::UserRole, next);
        item->setToolTip(next ? "The next opening from now" : QString());
    }
    if (!items.empty() && items.front() < static_cast<std::size_t>(list_->count()))
        list_->scrollToItem(list_->item(static_cast<int>(items.front())));
}

std::vector<std::size_t> SelectorTab::MarkedItems() const {
    std::vector<std::size_t> marked;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->data(Qt::UserRole).toBool()) marked.push_back(static_cast<std::size_t>(i));
    }
    return marked;
}

void SelectorTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int m = twips_(kMargin);
    // The list, centred, grows with the page; buttons and chooser line up above it.
    const int listWidth = std::max(twips_(kListWidth), width() * 2 / 3);
    const int left = std::max(m, (width() - listWidth) / 2);
    const int bw = twips_(kButtonWidth), bh = twips_(kButtonHeight);
    const int gap = std::max(0, (listWidth - 3 * bw) / 2);
    for (int i = 0; i < 3; ++i) buttons_[i]->setGeometry(left + i * (bw + gap), m, bw, bh);
    const int chooserTop = m + bh + 2 * m;
    chooser_->setGeometry(left, chooserTop, twips_(kChooserWidth), twips_(kChooserHeight));
    hint_->setGeometry(chooser_->geometry().right() + 2 * m, chooserTop, twips_(2400),
                       twips_(kChooserHeight));
    const int listTop = chooserTop + twips_(kChooserHeight) + 2 * m;
    list_->setGeometry(left, listTop, std::min(listWidth, width() - left - m),
                       std::max(twips_(1000), height() - listTop - m));
}

}  // namespace orv::app
