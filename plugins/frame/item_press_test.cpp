/*
 * Drives downloadAndApplyItem through a recording fake of PressEffects and checks, for each
 * plug-in's wait pattern and each way a press stops, the exact order of resolve, pauses, hand-off
 * writes, engine start and messages. FakeWorld turns every effect into a log line and tracks the
 * busy flag, so one table of cases can compare whole logs. Further tests check that each stopped
 * outcome has its own short message, that a failed press keeps the last usable file name and link
 * in PluginState, how a press nested inside the maps plug-in's wait changes what the outer press
 * writes, and the share-link helpers from the descriptor.
 */
#include "plugins/frame/item_press.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plugins/brenlow/brenlow_catalogue.h"
#include "plugins/kastiva/kastiva_catalogue.h"
#include "plugins/pellano/pellano_catalogue.h"
#include "plugins/urdessa/urdessa_catalogue.h"
#include "plugins/vintorel/vintorel_catalogue.h"

namespace melvisk::plugins {
namespace {

// A share the user gave up on: both the outcome and the status say so, and checkResolved turns
// either into CaptchaGivenUp before it looks at the empty name or link.
ShareLinkResult givenUp() {
  return {"", "", std::string(kShareLinkGivenUpStatus), ShareLinkOutcome::GivenUp};
}

ShareLinkResult deadShare() { return {"", "", "", ShareLinkOutcome::DeadLink}; }

// Log text for a pause kind; "?" is returned only for a value outside the three enumerators.
const char* pauseName(PauseKind kind) {
  switch (kind) {
    case PauseKind::None:
      return "none";
    case PauseKind::Sleep100:
      return "sleep";
    case PauseKind::DelayWithMessages1000:
      return "delay";
  }
  return "?";
}

// Records every effect in order; its answers are set per case.
struct FakeWorld {
  // The default answer is a usable share, so each case changes only what it tests; its direct link
  // is the text every success log expects after the link key.
  ShareLinkResult answer{"pack.zip", "http://127.0.0.1/file/pack.zip", "", ShareLinkOutcome::Resolved};
  // Compared with writes after the increment, so 1 fails the link write and 3 fails the mode
  // write; the failing write is still logged before it returns false.
  int failWriteNumber = 0;  // 1-based write that fails; 0: none
  EngineStart engine = EngineStart::Started;
  std::function<void(PauseKind)> duringPause;  // runs inside a pause (a nested press)
  std::vector<std::string> log;
  int writes = 0;
  bool busy = false;
  bool busyWhileResolving = false;
  // Ored with busy at each write, pause and message, so a single such effect while the cursor
  // still shows leaves it true for the rest of the test.
  bool busyAfterResolving = false;  // at any effect after the resolve (a message, a write, a pause)

  PressEffects effects() {
    PressEffects e;
    // Overwritten at each resolve, so in a nested press the last resolve's cursor state is the one
    // checked.
    e.resolve = [this](const std::string& link) {
      log.push_back("resolve " + link);
      busyWhileResolving = busy;
      return answer;
    };
    e.showBusy = [this](bool on) { busy = on; };
    e.writeHandoffEntry = [this](const std::string& section, const std::string& key, const std::string& value) {
      ++writes;
      busyAfterResolving |= busy;
      log.push_back("write " + section + "/" + key + "=" + value);
      return writes != failWriteNumber;
    };
    // Busy is taken before the None return, so even a pause that does nothing must come after the
    // cursor is hidden; None pauses leave no log line, which is why the brenlow log shows a single
    // pause.
    e.pause = [this](PauseKind kind) {
      busyAfterResolving |= busy;
      if (kind == PauseKind::None) return;
      log.push_back(std::string("pause ") + pauseName(kind));
      // Moved into a local first, so the nested press runs with the member already taken rather
      // than calling the same hook again from its own pauses.
      if (duringPause) {
        auto nested = std::move(duringPause);
        nested(kind);
      }
    };
    e.startEngine = [this] {
      log.push_back("start");
      return engine;
    };
    e.tellUser = [this](const std::string& message) {
      busyAfterResolving |= busy;
      log.push_back("tell " + message);
    };
    return e;
  }
};

// The share link every case passes in; the fake's resolve only logs it and returns the set answer.
const std::string kLink = "http://127.0.0.1:8080/s/abcdef12";
const std::string kMount = installModeText(InstallMode::Mount);
const std::string kExtract = installModeText(InstallMode::ExtractToGameFolder);
const std::string kSubfolder = installModeText(InstallMode::ExtractToGameSubfolder);
// Expected log prefixes: "write ", then section/key as given by the hand-off constants, then "=";
// kFileWrite is the file-name entry, kLinkWrite the link entry and kModeWrite the install-mode
// entry.
const std::string kFileWrite = "write The parent pathA/Sub pathS=";
const std::string kLinkWrite = "write The parent path/Sub path=";
const std::string kModeWrite = "write The parent pathA/Sub pathQ=";

// One table row: a plug-in getter and item index, a hook that changes the fake's answers, and the
// outcome and whole log expected.
struct PressCase {
  const char* name;
  const PluginDescriptor& (*plugin)();
  size_t item;
  std::function<void(FakeWorld&)> arrange;
  PressOutcome outcome;
  std::vector<std::string> log;
};

TEST(DownloadAndApplyItem, RunsTheStepsOrStopsWithAMessage) {
  const std::string link = "http://127.0.0.1/file/pack.zip";
  const auto none = [](FakeWorld&) {};
  // Each log lists every logged effect in order, and a stopped press ends with its message and
  // nothing after it; for example, a failing first write on the maps plug-in never reaches the
  // file-name write, because the two writes are joined by ||.
  const std::vector<PressCase> cases = {
      {"no mode, pause only after the writes", brenlowPlugin, 0, none, PressOutcome::EngineStarted,
       {"resolve " + kLink, kLinkWrite + link, kFileWrite + "pack.zip", "pause sleep", "start"}},
      {"maps: waits with messages on both sides", kastivaPlugin, 0, none, PressOutcome::EngineStarted,
       {"resolve " + kLink, "pause delay", kLinkWrite + link, kFileWrite + "pack.zip", kModeWrite + kExtract,
        "pause delay", "start"}},
      {"mouse cursors: writes at once, then sleeps", vintorelPlugin, 0, none, PressOutcome::EngineStarted,
       {"resolve " + kLink, kLinkWrite + link, kFileWrite + "pack.zip", kModeWrite + kSubfolder, "pause sleep",
        "start"}},
      {"other mods: the item's own mode", pellanoPlugin, 11, none, PressOutcome::EngineStarted,
       {"resolve " + kLink, "pause sleep", kLinkWrite + link, kFileWrite + "pack.zip", kModeWrite + kExtract,
        "pause sleep", "start"}},
      {"other mods: a mount item", pellanoPlugin, 1, none, PressOutcome::EngineStarted,
       {"resolve " + kLink, "pause sleep", kLinkWrite + link, kFileWrite + "pack.zip", kModeWrite + kMount,
        "pause sleep", "start"}},
      {"captcha given up", kastivaPlugin, 0,
       [](FakeWorld& w) { w.answer = givenUp(); }, PressOutcome::CaptchaGivenUp,
       {"resolve " + kLink, "tell " + pressMessage(PressOutcome::CaptchaGivenUp)}},
      {"dead share", brenlowPlugin, 0, [](FakeWorld& w) { w.answer = deadShare(); }, PressOutcome::ShareGone,
       {"resolve " + kLink, "tell " + pressMessage(PressOutcome::ShareGone)}},
      {"share service out of reach", urdessaPlugin, 0,
       [](FakeWorld& w) { w.answer = {"", "", "", ShareLinkOutcome::Unreachable}; }, PressOutcome::ServiceUnreachable,
       {"resolve " + kLink, "tell " + pressMessage(PressOutcome::ServiceUnreachable)}},
      {"share page without anything", urdessaPlugin, 0, [](FakeWorld& w) { w.answer = {}; }, PressOutcome::NoFileName,
       {"resolve " + kLink, "tell " + pressMessage(PressOutcome::NoFileName)}},
      {"page without a file name", vintorelPlugin, 0,
       [](FakeWorld& w) { w.answer = {"", "http://127.0.0.1/file/x", ""}; }, PressOutcome::NoFileName,
       {"resolve " + kLink, "tell " + pressMessage(PressOutcome::NoFileName)}},
      {"answer without a link", pellanoPlugin, 0, [](FakeWorld& w) { w.answer = {"pack.zip", "", ""}; },
       PressOutcome::NoDirectLink, {"resolve " + kLink, "tell " + pressMessage(PressOutcome::NoDirectLink)}},
      {"file name with a folder part", pellanoPlugin, 0,
       [](FakeWorld& w) { w.answer = {"..\\..\\boot.ini", "http://127.0.0.1/f", ""}; }, PressOutcome::BadFileName,
       {"resolve " + kLink, "tell " + pressMessage(PressOutcome::BadFileName)}},
      {"first write fails", kastivaPlugin, 0, [](FakeWorld& w) { w.failWriteNumber = 1; },
       PressOutcome::HandoffNotWritten,
       {"resolve " + kLink, "pause delay", kLinkWrite + link, "tell " + pressMessage(PressOutcome::HandoffNotWritten)}},
      {"mode write fails", vintorelPlugin, 0, [](FakeWorld& w) { w.failWriteNumber = 3; },
       PressOutcome::HandoffNotWritten,
       {"resolve " + kLink, kLinkWrite + link, kFileWrite + "pack.zip", kModeWrite + kSubfolder,
        "tell " + pressMessage(PressOutcome::HandoffNotWritten)}},
      {"engine missing", brenlowPlugin, 0, [](FakeWorld& w) { w.engine = EngineStart::Missing; },
       PressOutcome::EngineMissing,
       {"resolve " + kLink, kLinkWrite + link, kFileWrite + "pack.zip", "pause sleep", "start",
        "tell " + pressMessage(PressOutcome::EngineMissing)}},
      {"engine does not start", brenlowPlugin, 0, [](FakeWorld& w) { w.engine = EngineStart::Failed; },
       PressOutcome::EngineNotStarted,
       {"resolve " + kLink, kLinkWrite + link, kFileWrite + "pack.zip", "pause sleep", "start",
        "tell " + pressMessage(PressOutcome::EngineNotStarted)}},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world and state per row, so no kept result, write count or hook carries from one row
    // to the next.
    FakeWorld world;
    c.arrange(world);
    PluginState state;
    const PluginDescriptor& plugin = c.plugin();
    EXPECT_EQ(downloadAndApplyItem(plugin, plugin.items[c.item], kLink, state, world.effects()), c.outcome);
    EXPECT_EQ(world.log, c.log);
    // The wait cursor shows while the link resolves and is gone before anything else happens.
    EXPECT_TRUE(world.busyWhileResolving);
    EXPECT_FALSE(world.busyAfterResolving);
    EXPECT_FALSE(world.busy);
  }
}

TEST(DownloadAndApplyItem, EveryStoppedPressHasAMessageOfItsOwn) {
  const PressOutcome stops[] = {PressOutcome::CaptchaGivenUp, PressOutcome::ShareGone, PressOutcome::ServiceUnreachable,
                                PressOutcome::NoFileName,     PressOutcome::NoDirectLink,
                                PressOutcome::BadFileName,    PressOutcome::HandoffNotWritten,
                                PressOutcome::EngineMissing,  PressOutcome::EngineNotStarted};
  std::vector<std::string> seen;
  for (PressOutcome outcome : stops) {
    const std::string message = pressMessage(outcome);
    EXPECT_FALSE(message.empty());
    // size() counts bytes, so each multi-byte character uses more than one of the 60.
    EXPECT_LE(message.size(), 60u) << "a short message";
    // Each message is compared with every earlier one, so two outcomes sharing a text fail here.
    for (const std::string& other : seen) EXPECT_NE(message, other);
    seen.push_back(message);
  }
  EXPECT_TRUE(pressMessage(PressOutcome::EngineStarted).empty());
}

TEST(DownloadAndApplyItem, KeepsTheLastUsableResultAcrossPresses) {
  FakeWorld world;
  PluginState state;
  const PluginDescriptor& plugin = brenlowPlugin();
  downloadAndApplyItem(plugin, plugin.items[0], kLink, state, world.effects());
  EXPECT_EQ(state.lastFileName, "pack.zip");
  // This second press is given up: it replaces lastResult, but it stops before the kept copies are
  // updated, so the first press's file name and link stay for the next hand-off.
  world.answer = givenUp();
  downloadAndApplyItem(plugin, plugin.items[0], kLink, state, world.effects());
  EXPECT_EQ(state.lastResult.status, kShareLinkGivenUpStatus);
  EXPECT_EQ(state.lastFileName, "pack.zip");
  EXPECT_EQ(state.lastDirectLink, "http://127.0.0.1/file/pack.zip");
}

// The maps plug-in keeps its window live while it waits, so a second press can run inside the
// first one's wait. The outer press then writes what the inner one resolved, and the hand-off
// ends with the inner press's values; an inner press that fails leaves the outer values alone.
TEST(DownloadAndApplyItem, NestedPressInsideTheMapsWait) {
  struct NestedCase {
    const char* name;
    ShareLinkResult inner;
    std::string writtenByOuter;
    int engineStarts;
  };
  // Trace of the first row: the outer press on item 13 resolves outer.zip and keeps it, then its
  // first delay runs the hook; the inner press on item 14 resolves inner.zip, replaces the kept
  // copies, writes and starts the engine; back in the outer press the copies read inner.zip, so
  // every file write names inner.zip and the engine starts twice. In the second row the inner
  // press stops at checkResolved, the copies stay outer.zip, and only the outer press starts the
  // engine.
  const NestedCase cases[] = {
      {"inner press succeeds", {"inner.zip", "http://127.0.0.1/file/inner.zip", ""}, "inner.zip", 2},
      {"inner press finds a dead share", deadShare(), "outer.zip", 1},
  };
  for (const NestedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PluginDescriptor& plugin = kastivaPlugin();
    FakeWorld world;
    world.answer = {"outer.zip", "http://127.0.0.1/file/outer.zip", ""};
    PluginState state;
    PressEffects effects = world.effects();
    // Captures by reference and reuses the same effects, so the inner press logs into the same
    // world and changes the same state as the outer one.
    world.duringPause = [&](PauseKind) {
      world.answer = c.inner;
      downloadAndApplyItem(plugin, plugin.items[14], kLink, state, effects);
    };
    EXPECT_EQ(downloadAndApplyItem(plugin, plugin.items[13], kLink, state, effects), PressOutcome::EngineStarted);
    std::vector<std::string> fileWrites;
    int starts = 0;
    // rfind at position 0 is a prefix test: only file-name writes are collected, with the prefix
    // cut off.
    for (const std::string& line : world.log) {
      if (line.rfind(kFileWrite, 0) == 0) fileWrites.push_back(line.substr(kFileWrite.size()));
      if (line == "start") ++starts;
    }
    ASSERT_FALSE(fileWrites.empty());
    EXPECT_EQ(fileWrites.back(), c.writtenByOuter);
    // Every file-name write must match, not just the last, so the outer press may not write its
    // own name alongside the inner one's.
    for (const std::string& name : fileWrites) EXPECT_EQ(name, c.writtenByOuter);
    EXPECT_EQ(starts, c.engineStarts);
  }
}

// The id rule allows only 6 or 8 ASCII letters or digits, so the 7-character id, the hyphen and
// the empty id each fail.
TEST(ShareLink, BuiltFromSchemeHostAndId) {
  EXPECT_EQ(shareLinkFor("http://", "127.0.0.1:8931", "ftve4cpk"), "http://127.0.0.1:8931/s/ftve4cpk");
  EXPECT_TRUE(isValidShareId("96Rft0"));
  EXPECT_FALSE(isValidShareId("96Rft0a"));
  EXPECT_FALSE(isValidShareId("96Rf-0"));
  EXPECT_FALSE(isValidShareId(""));
}

}  // namespace
}  // namespace melvisk::plugins
