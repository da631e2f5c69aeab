// Deployment settings: hosts, schemes, the stores' passwords and other values that differ
// between a real installation and the tests or the demo. Each has a compiled default; a plain
// (unenciphered) ini file "Deployment.ini" beside the running program, section "Deployment",
// overrides any of them with a line key=value.
#pragma once

#include <string>
#include <string_view>

namespace melvisk::settings {

// Keys of the settings, with their compiled defaults in deployment_settings.cpp.
inline constexpr std::string_view kSettingsStorePassword = "SettingsStorePassword";
inline constexpr std::string_view kStartValueStorePassword = "StartValueStorePassword";
inline constexpr std::string_view kHandoffPassword = "HandoffPassword";
inline constexpr std::string_view kShareScheme = "ShareScheme";      // "https://" by default
inline constexpr std::string_view kShareHost = "ShareHost";          // the share service's host[:port]
inline constexpr std::string_view kShareFileHost = "ShareFileHost";  // its download interface's host
inline constexpr std::string_view kCaptchaHost = "CaptchaHost";      // where captcha images come from
// The publisher: its version and feedback pages lie under scheme + host; the service information
// the hub reads at start-up, the announcement (blog) page, the home and chat-group pages of the
// hub's bottom links, and the chat-group number they show are whole settings of their own.
inline constexpr std::string_view kPublisherScheme = "PublisherScheme";  // "https://" by default
inline constexpr std::string_view kPublisherHost = "PublisherHost";
inline constexpr std::string_view kServiceInfoUrl = "ServiceInfoUrl";
inline constexpr std::string_view kBlogPage = "BlogPage";
inline constexpr std::string_view kHomePage = "HomePage";
inline constexpr std::string_view kChatGroupPage = "ChatGroupPage";
inline constexpr std::string_view kChatGroupNumber = "ChatGroupNumber";
// The hub's tool downloads: the share links of the three "下载>>>" buttons of its "其他工具" tab
// and of the font, and the title and description shown beside each button (GBK).
inline constexpr std::string_view kToolShareLinks[] = {"ToolShareLink1", "ToolShareLink2", "ToolShareLink3"};
inline constexpr std::string_view kToolTitles[] = {"ToolTitle1", "ToolTitle2", "ToolTitle3"};
inline constexpr std::string_view kToolDescriptions[] = {"ToolDescription1", "ToolDescription2", "ToolDescription3"};
inline constexpr std::string_view kFontShareLink = "FontShareLink";

// The value of a setting: the override file's entry when it has a non-blank one, else the default.
std::string value(std::string_view key);

// Tests point the lookup at a file of their own ("" goes back to the file beside the program).
void useOverrideFileForTesting(const std::string& path);

}  // namespace melvisk::settings
