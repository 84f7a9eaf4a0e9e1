#include "display_mode_switch.h"

#include "user_settings.h"

namespace orv::app {

DisplayModeSwitch::DisplayModeSwitch(DisplayModes& modes, UserSettings& settings)
    : modes_(modes), settings_(settings) {}

DisplayModeSwitch::~DisplayModeSwitch() {
    Restore();
}

void DisplayModeSwitch::Start(int width, int height) {
    // A note left over means the last run ended without putting the mode back.
    if (const auto left = settings_.NotedDisplayMode()) {
        SwitchToMode(modes_, *left);
        settings_.NoteDisplayMode(std::nullopt);
    }
    if (!settings_.SwitchDisplayMode()) return;
    const std::optional<DisplayMode> user = modes_.Current();
    if (!user) return;  // a mode that cannot be told cannot be put back
    if (user->width == width && user->height == height) return;
    settings_.NoteDisplayMode(user);
    if (ChangeScreenResolution(modes_, width, height, 0, 0)) {
        switched_ = true;
    } else {
        settings_.NoteDisplayMode(std::nullopt);
    }
}

void DisplayModeSwitch::Restore() {
    if (!switched_) return;
    switched_ = false;
    if (const auto user = settings_.NotedDisplayMode()) SwitchToMode(modes_, *user);
    settings_.NoteDisplayMode(std::nullopt);
}

}  // namespace orv::app
