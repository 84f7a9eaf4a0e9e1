#pragma once
// The display mode for the program's run: the windows were laid out for 1024 x 768, so the
// display is switched to it at start-up (unless the user's settings turn that off) and the
// user's mode is put back on every way out. The user's mode is noted in the settings before
// the switch, so that a start after a crash puts back a mode left switched.

#include "platform/display_modes.h"

namespace orv::app {

class UserSettings;

class DisplayModeSwitch {
  public:
    DisplayModeSwitch(DisplayModes& modes, UserSettings& settings);
    ~DisplayModeSwitch();  // Restore()
    DisplayModeSwitch(const DisplayModeSwitch&) = delete;
    DisplayModeSwitch& operator=(const DisplayModeSwitch&) = delete;

    // Puts back a mode that an earlier run noted and did not restore; then, when the
    // settings allow it, notes the user's mode and switches to width x height.
    void Start(int width, int height);
    // Puts the noted mode back and drops the note; again does nothing.
    void Restore();

  private:
    DisplayModes& modes_;
    UserSettings& settings_;
    bool switched_ = false;
};

}  // namespace orv::app
