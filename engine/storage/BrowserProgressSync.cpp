// In the browser the stored progress lives in a memory file system whose
// folder /libsdl is mirrored to the page's IndexedDB (web/progress.js). The
// mirror is written when SQLite makes a commit durable: it syncs the file at
// every commit (synchronous=FULL), so SQLite's default file layer is wrapped
// and each sync asks the page to write the folder back to IndexedDB once the
// frame returns. The page answers with moonbroom_set_unsaved when the browser
// refuses a write and again when one succeeds. The desktop build compiles
// only an empty WriteFailure here.
#include "engine/storage/BrowserProgressSync.h"

namespace engine {
namespace {

std::string& Failure() {
  static std::string failure;
  return failure;
}

}  // namespace

const std::string& BrowserProgressSync::WriteFailure() { return Failure(); }

}  // namespace engine

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <sqlite3.h>

#include <cstddef>

// The page's word on its last write: why it failed, or "" when it succeeded.
extern "C" EMSCRIPTEN_KEEPALIVE void moonbroom_set_unsaved(const char* reason) {
  engine::Failure() = reason ? reason : "";
}

namespace {

sqlite3_vfs* base = nullptr;
sqlite3_vfs wrapped;
sqlite3_io_methods methods[4];  // per io_methods version of the base files
const sqlite3_io_methods* baseMethods[4] = {};

// Our file: the base file's own struct, then the methods it came with.
struct File {
  sqlite3_file* Base() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + Offset()); }
  static int Offset() { return static_cast<int>((sizeof(sqlite3_file) + 15) & ~std::size_t{15}); }
  sqlite3_file self;
};

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int Sync(sqlite3_file* f, int flags) {
  int code = Of(f)->Base()->pMethods->xSync(Of(f)->Base(), flags);
  if (code == SQLITE_OK) {
    EM_ASM({
      if (Module.moonbroomSaveProgress) Module.moonbroomSaveProgress();
    });
  }
  return code;
}

int Close(sqlite3_file* f) {
  const sqlite3_io_methods* m = Of(f)->Base()->pMethods;
  return m ? m->xClose(Of(f)->Base()) : SQLITE_OK;
}

// Every other call goes straight to the base file.
#define MOONBROOM_FORWARD(name, ret, params, args) \
  ret name params { return Of(f)->Base()->pMethods->x##name args; }
MOONBROOM_FORWARD(Read, int, (sqlite3_file * f, void* p, int n, sqlite3_int64 o), (Of(f)->Base(), p, n, o))
MOONBROOM_FORWARD(Write, int, (sqlite3_file * f, const void* p, int n, sqlite3_int64 o), (Of(f)->Base(), p, n, o))
MOONBROOM_FORWARD(Truncate, int, (sqlite3_file * f, sqlite3_int64 n), (Of(f)->Base(), n))
MOONBROOM_FORWARD(FileSize, int, (sqlite3_file * f, sqlite3_int64* n), (Of(f)->Base(), n))
MOONBROOM_FORWARD(Lock, int, (sqlite3_file * f, int l), (Of(f)->Base(), l))
MOONBROOM_FORWARD(Unlock, int, (sqlite3_file * f, int l), (Of(f)->Base(), l))
MOONBROOM_FORWARD(CheckReservedLock, int, (sqlite3_file * f, int* r), (Of(f)->Base(), r))
MOONBROOM_FORWARD(FileControl, int, (sqlite3_file * f, int op, void* a), (Of(f)->Base(), op, a))
MOONBROOM_FORWARD(SectorSize, int, (sqlite3_file * f), (Of(f)->Base()))
MOONBROOM_FORWARD(DeviceCharacteristics, int, (sqlite3_file * f), (Of(f)->Base()))
MOONBROOM_FORWARD(ShmMap, int, (sqlite3_file * f, int i, int s, int e, void volatile** p), (Of(f)->Base(), i, s, e, p))
MOONBROOM_FORWARD(ShmLock, int, (sqlite3_file * f, int o, int n, int fl), (Of(f)->Base(), o, n, fl))
MOONBROOM_FORWARD(ShmUnmap, int, (sqlite3_file * f, int d), (Of(f)->Base(), d))
MOONBROOM_FORWARD(Fetch, int, (sqlite3_file * f, sqlite3_int64 o, int n, void** p), (Of(f)->Base(), o, n, p))
MOONBROOM_FORWARD(Unfetch, int, (sqlite3_file * f, sqlite3_int64 o, void* p), (Of(f)->Base(), o, p))
#undef MOONBROOM_FORWARD

void ShmBarrier(sqlite3_file* f) { Of(f)->Base()->pMethods->xShmBarrier(Of(f)->Base()); }

const sqlite3_io_methods* MethodsLike(const sqlite3_io_methods* from) {
  int v = from->iVersion < 0 ? 0 : from->iVersion > 3 ? 3 : from->iVersion;
  if (baseMethods[v] == from) return &methods[v];
  sqlite3_io_methods m{};
  m.iVersion = v;
  m.xClose = Close;
  m.xRead = Read;
  m.xWrite = Write;
  m.xTruncate = Truncate;
  m.xSync = Sync;
  m.xFileSize = FileSize;
  m.xLock = Lock;
  m.xUnlock = Unlock;
  m.xCheckReservedLock = CheckReservedLock;
  m.xFileControl = FileControl;
  m.xSectorSize = SectorSize;
  m.xDeviceCharacteristics = DeviceCharacteristics;
  if (v >= 2) {
    m.xShmMap = from->xShmMap ? ShmMap : nullptr;
    m.xShmLock = from->xShmLock ? ShmLock : nullptr;
    m.xShmBarrier = from->xShmBarrier ? ShmBarrier : nullptr;
    m.xShmUnmap = from->xShmUnmap ? ShmUnmap : nullptr;
  }
  if (v >= 3) {
    m.xFetch = from->xFetch ? Fetch : nullptr;
    m.xUnfetch = from->xUnfetch ? Unfetch : nullptr;
  }
  methods[v] = m;
  baseMethods[v] = from;
  return &methods[v];
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = Of(f);
  file->self.pMethods = nullptr;
  int code = base->xOpen(base, name, file->Base(), flags, outFlags);
  if (file->Base()->pMethods) file->self.pMethods = MethodsLike(file->Base()->pMethods);
  return code;
}

// Registered before main, as the default, so every store opens through it.
struct Install {
  Install() {
    base = sqlite3_vfs_find(nullptr);
    if (!base) return;
    wrapped = *base;
    wrapped.zName = "moonbroom-page";
    wrapped.szOsFile = File::Offset() + base->szOsFile;
    wrapped.xOpen = Open;
    wrapped.pNext = nullptr;
    sqlite3_vfs_register(&wrapped, 1);
  }
} install;

}  // namespace

#endif  // __EMSCRIPTEN__
