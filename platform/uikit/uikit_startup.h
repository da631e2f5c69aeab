// The UI kit's start-up routine, which the hub and seven of the plug-ins run once when they
// start. The kit itself is not used: the routine only registers the taskbar's re-creation
// message and prepares the kit's window procedure (its window class), as the kit does.
#pragma once

namespace melvisk::uikit {

// Runs once per module; later calls return the first call's result. False when the message or
// the class could not be registered.
bool startUp();

// The taskbar's "TaskbarCreated" message number, 0 before startUp().
unsigned taskbarCreatedMessage();

}  // namespace melvisk::uikit
