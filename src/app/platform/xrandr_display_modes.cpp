// XRandR behind DisplayModes. The X11 headers stay in this file: their macros (Bool, Status,
// None) collide with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

#include "platform/display_modes.h"

namespace orv::app {

namespace {

// One mode per (size, rate) pair of the screen's configuration, in the server's order. X
// switches sizes and rates, never the depth, so every mode has the screen's depth.
class XRandRDisplayModes : public DisplayModes {
  public:
    explicit XRandRDisplayModes(Display* display) : display_(display) {
        root_ = DefaultRootWindow(display_);
        depth_ = DefaultDepth(display_, DefaultScreen(display_));
        XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
        if (config == nullptr) return;
        originalSize_ = XRRConfigCurrentConfiguration(config, &originalRotation_);
        originalRate_ = XRRConfigCurrentRate(config);
        int sizeCount = 0;
        XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
        for (int s = 0; s < sizeCount; ++s) {
            int rateCount = 0;
            short* rates = XRRConfigRates(config, s, &rateCount);
            if (rateCount == 0)
                modes_.push_back({s, 0, {sizes[s].width, sizes[s].height, depth_, 0}});
            for (int r = 0; r < rateCount; ++r) {
                modes_.push_back(
                    {s, rates[r], {sizes[s].width, sizes[s].height, depth_, rates[r]}});
            }
        }
        XRRFreeScreenConfigInfo(config);
    }

    ~XRandRDisplayModes() override {
        if (switched_) Apply(originalSize_, originalRate_, originalRotation_);
        XCloseDisplay(display_);
    }

    std::optional<DisplayMode> Mode(int index) override {
        if (index < 0 || index >= static_cast<int>(modes_.size())) return std::nullopt;
        return modes_[index].mode;
    }

    bool Switch(int index) override {
        if (index < 0 || index >= static_cast<int>(modes_.size())) return false;
        const Entry& e = modes_[index];
        if (!Apply(e.sizeIndex, e.rate, originalRotation_)) return false;
        switched_ = true;
        return true;
    }

  private:
    struct Entry {
        int sizeIndex;
        short rate;
        DisplayMode mode;
    };

    bool Apply(int sizeIndex, short rate, Rotation rotation) {
        XRRScreenConfiguration* config = XRRGetScreenInfo(display_, root_);
        if (config == nullptr) return false;
        const Status status =
            rate != 0
                ? XRRSetScreenConfigAndRate(display_, config, root_, sizeIndex, rotation, rate,
                                            CurrentTime)
                : XRRSetScreenConfig(display_, config, root_, sizeIndex, rotation, CurrentTime);
        XRRFreeScreenConfigInfo(config);
        XSync(display_, False);
        return status == RRSetConfigSuccess;
    }

    Display* display_;
    Window root_{};
    int depth_ = 0;
    std::vector<Entry> modes_;
    SizeID originalSize_ = 0;
    Rotation originalRotation_ = RR_Rotate_0;
    short originalRate_ = 0;
    bool switched_ = false;
};

}  // namespace

std::unique_ptr<DisplayModes> MakeX11DisplayModes() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::make_unique<NoDisplayModes>();
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        XCloseDisplay(display);
        return std::make_unique<NoDisplayModes>();
    }
    return std::make_unique<XRandRDisplayModes>(display);
}

}  // namespace orv::app
