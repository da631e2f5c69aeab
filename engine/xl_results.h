// What the download library's answers mean to the engine: the texts of its result codes and
// the task statuses the engine reacts to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace melvisk::engine {

// The text of a result of XLURLDownloadToFile or XLQueryTaskInfo ("未知错误！" for unknown codes).
std::string xlErrorText(int32_t code);

enum class TaskStatus : int32_t {
  Connecting = 0,
  Downloading = 2,
  Paused = 10,
  Succeeded = 11,
  Failed = 12,
};

enum class TaskAction { None, Install, Retry };

struct TaskStatusEntry {
  TaskStatus status;
  const char* text;  // the status bar text (GBK)
  TaskAction action;
};

// The entry for a status value; nothing for statuses the engine ignores.
std::optional<TaskStatusEntry> taskStatusEntry(int32_t status);

}  // namespace melvisk::engine
