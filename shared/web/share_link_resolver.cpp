/*
 * Drives the share service through a fixed sequence of injected fetches. The share page is read
 * for its ids, a script yields the channel parameters, and the download interface is posted the
 * file id, once more with a typed code when it demands a captcha. requestDownload holds the
 * sequence both public forms share; resolveShareLinkWith then takes the answer's dlink string,
 * while resolveShareLinkTextWith builds a file-server URL from the answer's parameters and keeps
 * where that request redirects. Each value cut from a page or answer is first decoded to its plain
 * meaning, then percent-encoded once where it enters a URL or body.
 */
#include "shared/web/share_link_resolver.h"

#include <vector>

#include "shared/text/gbk_text.h"
#include "shared/text/text_convert.h"
#include "shared/web/json_text.h"
#include "shared/web/url_parts.h"

namespace melvisk {
namespace {

// The captcha demand and the dead-share code as they appear in the download interface's JSON;
// containsCode checks the character after each one.
constexpr std::string_view kCaptchaMarker = "errno\":-19";
constexpr std::string_view kDeadLinkMarker = "errno\":112";

struct SharePage {
  // Each field is cut by readSharePage from the GBK form of the page. A missing marker leaves the
  // field empty, and the requests still go out with it empty.
  std::string fileName, fileMd5, shareSign, shareId, ownerId, shareTimestamp, fileId, scriptVersion;
};

// What the steps shared by both forms end with.
struct DownloadAnswer {
  // Stays Resolved unless the page got no reply, the captcha was given up, or the final answer
  // carries the dead-share code.
  ShareLinkOutcome outcome = ShareLinkOutcome::Resolved;
  SharePage page;
  std::string answer;
};

// A marker such as errno":-19 counts only when no further digit follows (errno":-190 is
// another code).
bool containsCode(std::string_view text, std::string_view marker) {
  // Example: in errno":-190 the byte after the marker is '0', so this hit is skipped and the
  // search resumes one byte further on; a marker at the very end of the text counts.
  for (size_t at = gbkFind(text, marker); at != kNotFound; at = gbkFind(text, marker, at + 1)) {
    size_t after = at + marker.size();
    if (after >= text.size() || text[after] < '0' || text[after] > '9') return true;
  }
  return false;
}

// A value cut out of a URL inside a JSON answer: JSON escapes and then URL escapes undone,
// so that it can be encoded once, and exactly once, where it is put into a request.
std::string valueFromAnswerUrl(std::string_view cut) { return percentDecode(unescapeJsonString(cut)); }

// A value cut out of a query string ("channel=...&"): URL escapes undone.
std::string valueFromQuery(std::string_view cut) { return percentDecode(cut); }

ShareRequest getRequest(std::string url, bool noRedirect = false) {
  ShareRequest request;
  request.url = std::move(url);
  request.noRedirect = noRedirect;
  return request;
}

ShareRequest postRequest(std::string url, std::string body) {
  ShareRequest request;
  request.url = std::move(url);
  request.post = true;
  request.body = std::move(body);
  return request;
}

bool isUsableLink(std::string_view link) {
  std::string lower = asciiLower(link.substr(0, 8));
  if (lower.compare(0, 7, "http://") != 0 && lower.compare(0, 8, "https://") != 0) return false;
  for (unsigned char c : link) {
    // Spaces, control bytes such as CR and LF, and DEL reject the whole link rather than cutting
    // it; bytes above 0x7F pass.
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

SharePage readSharePage(std::string_view page) {
  SharePage p;
  // The name runs up to the " 文件大小" marker. The page was converted to GBK before this, so it
  // matches these markers, which are plain literals and thus GBK bytes too.
  p.fileName = textBetween(page, "文件名:", " 文件大小");
  p.fileMd5 = textBetween(page, "ViewShareUtils.file_md5=\"", "\"");
  p.shareSign = textBetween(page, "FileUtils.share_sign=\"", "\"");
  p.shareId = textBetween(page, "FileUtils.share_id=\"", "\"");
  p.ownerId = textBetween(page, "ViewShareUtils.sysUK=\"", "\"");
  p.shareTimestamp = textBetween(page, "FileUtils.share_timestamp=\"", "\"");
  p.fileId = textBetween(page, "ViewShareUtils.fsId=\"", "\"");
  // The stylesheet's version query is reused below as the script's t= parameter.
  p.scriptVersion = textBetween(page, "viewshare_all.css?t=", "\"");
  return p;
}

DownloadAnswer requestDownload(std::string_view shareLink, const ShareServiceHosts& hosts,
                               const ShareFetch& fetch, const CaptchaPrompt& prompt) {
  DownloadAnswer result;
  SharePage& page = result.page;
  // Only this first reply's answered flag is checked. The script and download replies are used
  // with whatever body they bring, which is empty when none came.
  ShareReply shareReply = fetch(getRequest(std::string(shareLink)));
  if (!shareReply.answered) {
    // Without the page every further request would go out with empty values.
    result.outcome = ShareLinkOutcome::Unreachable;
    return result;
  }
  page = readSharePage(utf8ToGbk(shareReply.body));

  const std::string service = hosts.scheme + hosts.shareHost;
  std::string script = fetch(getRequest(service + "/ppres/static/thirdparty/header/module_header.js?t=" +
                                        percentEncode(page.scriptVersion)))
                           .body;
  // The three script values are percent-decoded here and encoded again below, so an escape in the
  // script keeps the same value.
  std::string channel = valueFromQuery(textBetween(script, "channel=", "&"));
  std::string clientType = valueFromQuery(textBetween(script, "clienttype=", "&"));
  std::string web = valueFromQuery(textBetween(script, "web=", "\""));

  const std::string downloadUrl = service + "/share/download?channel=" + percentEncode(channel) +
                                  "&clienttype=" + percentEncode(clientType) + "&web=" + percentEncode(web) +
                                  "&uk=" + percentEncode(page.ownerId) +
                                  "&shareid=" + percentEncode(page.shareId) +
                                  "&timestamp=" + percentEncode(page.shareTimestamp) +
                                  "&sign=" + percentEncode(page.shareSign) + "&bdstoken=null";
  // fid_list is the JSON array ["<fsId>"] with its brackets and quotes already encoded; only the
  // id itself is encoded here.
  const std::string fileList = "fid_list=%5B%22" + percentEncode(page.fileId) + "%22%5D";
  result.answer = fetch(postRequest(downloadUrl, fileList)).body;

  // The code is asked for once; a second demand in the next answer is not prompted again.
  if (containsCode(result.answer, kCaptchaMarker)) {
    // The captcha id is the query of the genimage URL in the answer. For example, c0de+1%2F
    // becomes c0de+1/ once the JSON and percent escapes are undone.
    std::string vcode = valueFromAnswerUrl(textBetween(result.answer, "genimage?", "\""));
    std::optional<std::string> typed = prompt({vcode, captchaImageUrl(hosts, vcode)});
    if (!typed) {
      result.outcome = ShareLinkOutcome::GivenUp;
      return result;
    }
    // The repeat carries the typed code and the id, each encoded once, and its answer replaces the
    // first. If it demands a captcha again, no prompt follows and no dlink is found.
    result.answer = fetch(postRequest(downloadUrl, fileList + "&input=" + percentEncode(*typed) +
                                                       "&vcode=" + percentEncode(vcode)))
                        .body;
  }
  // Checked after the captcha step, so a dead share reported only after the code was typed is
  // still caught; a give-up has already returned.
  if (containsCode(result.answer, kDeadLinkMarker)) result.outcome = ShareLinkOutcome::DeadLink;
  return result;
}

// The Location header's value, when the download server's client-ip header follows it.
std::string redirectTarget(std::string_view rawHeaders) {
  std::optional<std::string> location;
  size_t start = 0;
  // Walks the CR LF lines in order. The first Location is kept, and only a later x-bs-client-ip
  // line, in any letter case, makes it the result; a client-ip line before the Location does not
  // count.
  while (start < rawHeaders.size()) {
    size_t end = rawHeaders.find("\r\n", start);
    std::string_view line = rawHeaders.substr(start, end == std::string_view::npos ? end : end - start);
    auto named = [&](std::string_view name) {
      // The name must start the line and be followed directly by ':', so Content-Location does not
      // match.
      return line.size() > name.size() && line[name.size()] == ':' &&
             equalsIgnoringAsciiCase(line.substr(0, name.size()), name);
    };
    // substr(9) skips "Location:" and trimText drops the spaces after the colon.
    if (!location && named("Location")) location = trimText(line.substr(9));
    if (location && named("x-bs-client-ip")) return *location;
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return {};
}

}  // namespace

std::string captchaImageUrl(const ShareServiceHosts& hosts, std::string_view vcode) {
  // The id is encoded here, so c0de+1/ goes out as c0de%2B1%2F.
  return hosts.scheme + hosts.captchaHost + "/genimage?" + percentEncode(vcode);
}

ShareLinkResult resolveShareLinkWith(std::string_view shareLink, const ShareServiceHosts& hosts,
                                     const ShareFetch& fetch, const CaptchaPrompt& prompt) {
  DownloadAnswer steps = requestDownload(shareLink, hosts, fetch, prompt);
  ShareLinkResult result;
  result.outcome = steps.outcome;
  // A give-up leaves fileName empty even though the page was read; only status and outcome tell
  // what happened.
  if (steps.outcome == ShareLinkOutcome::GivenUp) {
    result.status = std::string(kShareLinkGivenUpStatus);
    return result;
  }
  // No name is returned for a dead or unreachable share.
  if (steps.outcome == ShareLinkOutcome::DeadLink || steps.outcome == ShareLinkOutcome::Unreachable) return result;
  result.fileName = steps.page.fileName;
  std::string link = jsonStringAfter(steps.answer, "dlink\":\"");
  // A dlink that is not an http(s) link, or that holds control bytes, is dropped. directLink stays
  // empty while fileName is still set.
  if (isUsableLink(link)) result.directLink = link;
  return result;
}

std::string resolveShareLinkTextWith(std::string_view shareLink, const ShareServiceHosts& hosts,
                                     const ShareFetch& fetch, const CaptchaPrompt& prompt) {
  DownloadAnswer steps = requestDownload(shareLink, hosts, fetch, prompt);
  if (steps.outcome == ShareLinkOutcome::GivenUp) return std::string(kShareLinkGivenUpText);
  if (steps.outcome == ShareLinkOutcome::DeadLink) return std::string(kShareLinkDeadText);
  if (steps.outcome == ShareLinkOutcome::Unreachable) return std::string(kShareLinkUnreachableText);

  const std::string& answer = steps.answer;
  // Each value is cut from the answer's URL, unescaped (JSON first, then percent) and encoded
  // again, so AB%2Fc stays AB%2Fc and ss\/1 becomes ss%2F1.
  auto cut = [&](std::string_view start, std::string_view end) {
    return percentEncode(valueFromAnswerUrl(textBetween(answer, start, end)));
  };
  std::string expiry = cut("expires=", "&");
  std::string fid = cut("fid=", "&");
  std::string r = cut("r=", "&");
  std::string time = cut("time=", "&");
  std::string sign = cut("sign=", "&");
  std::string fileShareSign = cut("sharesign=", "\"");
  std::string fileUrl = hosts.scheme + hosts.fileHost + "/file/" + percentEncode(steps.page.fileMd5) +
                        "?fid=" + fid + "&time=" + time + "&sign=" + sign + "&rt=sh&expires=" + expiry +
                        "&r=" + r + "&sh=1&sharesign=" + fileShareSign +
                        "&response-cache-control=private&cflg=127";
  // noRedirect asks the fetch to hand back the redirect reply itself, and the target is read from
  // its header block.
  std::string link = redirectTarget(fetch(getRequest(fileUrl, true)).rawHeaders);
  // The name comes first and the link last, so a name holding "|" still leaves the link after the
  // final "|".
  return steps.page.fileName + "|" + (isUsableLink(link) ? link : std::string());
}

// Compares the whole text against the three fixed texts; any other text counts as Resolved.
ShareLinkOutcome shareLinkTextOutcome(std::string_view text) {
  if (text == kShareLinkGivenUpText) return ShareLinkOutcome::GivenUp;
  if (text == kShareLinkDeadText) return ShareLinkOutcome::DeadLink;
  if (text == kShareLinkUnreachableText) return ShareLinkOutcome::Unreachable;
  return ShareLinkOutcome::Resolved;
}

}  // namespace melvisk
