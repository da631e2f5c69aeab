/*
 * Pins the text of every result code the download library can return, plus the unknown-code
 * fallback for neighbouring and negative codes. It also checks the GBK bytes of one text, and
 * which five status values carry a text and which action.
 */
#include "engine/xl_results.h"

#include <gtest/gtest.h>

namespace melvisk::engine {
namespace {

TEST(XlErrorText, EveryCodeOfTheLibraryAndTheDefault) {
  const struct {
    int64_t code;
    const char* text;
  } cases[] = {
      {0, "成功！"},
      {0x10000000, "失败！"},
      {0x10000001, "尚未进行初始化！"},
      {0x10000002, "不支持的协议，目前只支持HTTP和FTP！"},
      {0x10000003, "初始化托盘图标失败！"},
      {0x10000004, "添加托盘图标失败！"},
      {0x10000005, "指针为空！"},
      {0x10000006, "字符串是空串！"},
      {0x10000007, "传入的路径没有包含文件名！"},
      {0x10000008, "创建目录失败！"},
      {0x10000009, "内存不足！"},
      {0x1000000A, "参数不合法！"},
      {0x1000000B, "任务不存在！"},
      {0x1000000C, "文件名不合法！"},
      {0x1000000D, "没有实现！"},
      {0x1000000E, "已经创建的任务数达到最大任务数，无法继续创建任务！"},
      // Neighbours of the table and codes with the high bit set stay unknown.
      {0x1000000F, "未知错误！"},
      {0x0FFFFFFF, "未知错误！"},
      {1, "未知错误！"},
      {-1, "未知错误！"},
      {static_cast<int32_t>(0x90000000u), "未知错误！"},
  };
  for (const auto& c : cases) {
    // Printed in hex so that a failing row reads like the table above.
    EXPECT_EQ(xlErrorText(static_cast<int32_t>(c.code)), c.text) << std::hex << c.code;
  }
}

TEST(XlErrorText, TextsAreGbkBytes) {
  // "成功！" in code page 936.
  EXPECT_EQ(xlErrorText(0), "\xB3\xC9\xB9\xA6\xA3\xA1");
}

TEST(TaskStatusTable, TheFiveStatusesAndNothingElse) {
  const struct {
    int32_t status;
    const char* text;  // nullptr: the engine ignores the status
    TaskAction action;
  } cases[] = {
      {0, "已经建立连接！", TaskAction::None}, {2, "开始下载！", TaskAction::None},
      {10, "暂停！", TaskAction::None},        {11, "下载成功！", TaskAction::Install},
      {12, "下载失败！", TaskAction::Retry},   {1, nullptr, TaskAction::None},
      {3, nullptr, TaskAction::None},          {9, nullptr, TaskAction::None},
      {13, nullptr, TaskAction::None},         {-1, nullptr, TaskAction::None},
  };
  for (const auto& c : cases) {
    std::optional<TaskStatusEntry> entry = taskStatusEntry(c.status);
    // A null text marks a status that must yield no entry; its action is not checked.
    if (c.text == nullptr) {
      EXPECT_FALSE(entry) << c.status;
      continue;
    }
    // ASSERT ends the test here, so the lines below never dereference an empty entry.
    ASSERT_TRUE(entry) << c.status;
    EXPECT_STREQ(entry->text, c.text) << c.status;
    EXPECT_EQ(entry->action, c.action) << c.status;
  }
}

}  // namespace
}  // namespace melvisk::engine
