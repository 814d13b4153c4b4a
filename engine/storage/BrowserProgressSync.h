// In the browser the stored progress lives in a folder in memory that the
// page writes back to IndexedDB (web/progress.js) after every commit. The
// write is the browser's and comes after the commit; when the browser refuses
// it, the page says why here until a later write succeeds, and the store's
// notice shows it as it shows a desktop disk's refusal.
#pragma once

#include <string>

namespace engine {

class BrowserProgressSync {
 public:
  // Why the page's last write of the progress failed ("the browser's storage
  // is full"); empty while its writes succeed, and always on the desktop.
  static const std::string& WriteFailure();
};

}  // namespace engine
