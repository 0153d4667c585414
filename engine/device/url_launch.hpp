#pragma once
// The platform's half of opening a URL: whether pages can be shown at all, and showing one. The URL
// reaching these is already checked (url_opener.cpp).

#include <string>

namespace engine::detail {

/// A display to show pages on: DISPLAY or WAYLAND_DISPLAY on the desktop; always in the browser.
bool CanShowPages();
/// Starts `program` with `url` as its only argument (desktop), or opens a new tab (browser). False with
/// `error` saying why not.
bool LaunchUrl(const std::string& program, const std::string& url, std::string& error);

}  // namespace engine::detail
