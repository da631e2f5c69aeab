// What a press on an item's download-and-apply button does: resolve the item's share link, keep
// the result in the plug-in state, write the download hand-off and start the download engine,
// with the plug-in's two pauses between. The effects come in through PressEffects so the
// decision runs without Windows.
#pragma once

#include <functional>
#include <string>

#include "plugins/frame/plugin_descriptor.h"
#include "shared/web/share_link_resolver.h"

namespace melvisk::plugins {

// One set per loaded library; it lives across openings of the window and is never reset.
struct PluginState {
  ShareLinkResult lastResult;   // the most recent press's record
  std::string lastFileName;     // what the next hand-off write uses
  std::string lastDirectLink;
  std::string handoffPath;      // set when the window is created
};

enum class EngineStart { Started, Missing, Failed };

struct PressEffects {
  std::function<ShareLinkResult(const std::string& shareLink)> resolve;
  // One hand-off entry written in its own call; false when the file could not be written.
  std::function<bool(const std::string& section, const std::string& key, const std::string& value)>
      writeHandoffEntry;
  std::function<void(PauseKind)> pause;
  std::function<EngineStart()> startEngine;
  // A short message dialog; only shown when the press cannot go on.
  std::function<void(const std::string& message)> tellUser;
};

enum class PressOutcome {
  EngineStarted,
  CaptchaGivenUp,
  ShareGone,
  NoFileName,
  NoDirectLink,
  BadFileName,
  HandoffNotWritten,
  EngineMissing,
  EngineNotStarted,
};

// The message told to the user for an outcome; empty for EngineStarted.
std::string pressMessage(PressOutcome outcome);

PressOutcome downloadAndApplyItem(const PluginDescriptor& plugin, const PluginItem& item,
                                  const std::string& shareLink, PluginState& state,
                                  const PressEffects& effects);

}  // namespace melvisk::plugins
