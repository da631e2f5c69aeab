// The download library's checks of its arguments and of what a server answers; no Win32 here, so
// they are tested natively.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xldownload/xl_download_api.h"

namespace melvisk::xl {

// kSuccess, or the result code for a target path that cannot name a file: kEmptyText,
// kPathHasNoFileName (ends in a separator or a drive, or names "." / ".."), kInvalidFileName
// (characters Windows refuses, a trailing dot or space, a device name such as "CON").
uint32_t checkTargetPath(std::wstring_view path);

// kSuccess for an http:// or https:// address with a host; kEmptyText, kUnsupportedProtocol for
// any other scheme, kInvalidArgument for a text that is no address at all.
uint32_t checkUrl(std::wstring_view url);

// True when the answer is a web page rather than the file: a text/html content type, or a body
// that opens (after a byte-order mark and white space) with "<!DOCTYPE html" or "<html". Share
// services answer an expired link with such a page and status 200.
bool isHtmlContentType(std::wstring_view contentType);
bool startsLikeHtmlPage(std::string_view bodyStart);
// How many leading body bytes startsLikeHtmlPage wants to see before it can decide.
constexpr std::size_t kHtmlSniffBytes = 64;

// True when a Content-Encoding value (a list of codings) leaves the body as the file is: none,
// or "identity" only. The library asks for no coding; a body that a server or proxy encoded all
// the same is not the file, and saving its bytes would pass a compressed stream off as it.
bool isIdentityContentEncoding(std::wstring_view contentEncoding);

// A Content-Length header value: decimal digits only, else nothing.
std::optional<int64_t> parseContentLength(std::wstring_view text);

// The file a task writes before it is complete: beside the target, so the final move stays on
// one volume, under a short name of its own (the target's name plus a suffix could pass the
// file system's limit on a name). It ends in kPartialFileSuffix.
std::wstring temporaryPathFor(std::wstring_view target, uint32_t processId, int32_t taskId);

// A redirect status that carries a Location to follow.
bool isRedirectStatus(int status);
// Where a redirect answered for `from` leads: the Location resolved against `from`; nothing when
// it is empty, no http(s) address, or leads from https down to plain http (which would hand the
// download to anyone on the way).
std::optional<std::wstring> redirectTarget(std::wstring_view from, std::wstring_view location);

// The folder part of a path ("" when there is none), for creating it before the download.
std::wstring_view folderOf(std::wstring_view path);

}  // namespace melvisk::xl
