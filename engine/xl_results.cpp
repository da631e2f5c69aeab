/*
 * Maps the download library's result codes to user texts. It also maps task status values to a
 * status text and the engine's next action, each found by a linear search of a fixed table.
 */
#include "engine/xl_results.h"

namespace melvisk::engine {

std::string xlErrorText(int32_t code) {
  static const struct {
    uint32_t code;
    const char* text;
  } kTexts[] = {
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
  };
  for (const auto& entry : kTexts) {
    // The comparison is unsigned, matching the table's type: -1 becomes 0xFFFFFFFF and falls
    // through to the unknown text.
    if (entry.code == static_cast<uint32_t>(code)) return entry.text;
  }
  return "未知错误！";
}

std::optional<TaskStatusEntry> taskStatusEntry(int32_t status) {
  static const TaskStatusEntry kEntries[] = {
      {TaskStatus::Connecting, "已经建立连接！", TaskAction::None},
      {TaskStatus::Downloading, "开始下载！", TaskAction::None},
      {TaskStatus::Paused, "暂停！", TaskAction::None},
      {TaskStatus::Succeeded, "下载成功！", TaskAction::Install},
      {TaskStatus::Failed, "下载失败！", TaskAction::Retry},
  };
  for (const auto& entry : kEntries) {
    if (static_cast<int32_t>(entry.status) == status) return entry;
  }
  // Any other value, such as 1 or 13, has no entry.
  return std::nullopt;
}

}  // namespace melvisk::engine
