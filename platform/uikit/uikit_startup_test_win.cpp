#include "platform/uikit/uikit_startup.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace melvisk::uikit {
namespace {

TEST(UiKitStartUp, RegistersTheTaskbarMessageAndItsWindowClassOnce) {
  EXPECT_EQ(taskbarCreatedMessage(), 0u);
  ASSERT_TRUE(startUp());
  const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  EXPECT_EQ(taskbarCreatedMessage(), message);
  EXPECT_GE(message, 0xC000u);  // a registered message, not a fixed one
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"MelviskKitHost", &info));
  EXPECT_TRUE(startUp());  // a second run changes nothing
  EXPECT_EQ(taskbarCreatedMessage(), message);
}

}  // namespace
}  // namespace melvisk::uikit
