// The UI kit's start-up routine, which the hub and seven of the plug-ins run once when they
// start. No feature uses the kit further, so the routine does only what start-up leaves behind:
// it registers the taskbar's re-creation message (so a tray icon can be put back after the shell
// restarts) and the window class with the kit's window procedure.
#pragma once

namespace melvisk::uikit {

// Runs once per module; later calls return the first call's result. False when the message or
// the class could not be registered.
bool startUp();

// The taskbar's "TaskbarCreated" message number, 0 before startUp().
unsigned taskbarCreatedMessage();

}  // namespace melvisk::uikit
