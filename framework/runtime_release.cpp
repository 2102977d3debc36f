// Linked into every library of ours that carries the C++ runtime. Each loaded
// copy of such a library has a runtime of its own, and the runtime sets aside
// a reserve (about 70 KB) at load for exceptions thrown when memory runs out,
// which nothing frees. A job loads the PDF library anew for every PDF it
// joins during the scan (for every page with one page per PDF), so each join
// would leave a reserve behind. Static objects are destroyed when the library
// is unloaded, and no exception of this copy can be in flight by then.
//
// The runtime's own hook gives the reserve back (memory checkers call it at
// exit); no header declares it.
namespace __gnu_cxx {
void __freeres();
} // namespace __gnu_cxx

namespace {

struct ReleaseRuntimeReserve {
    ~ReleaseRuntimeReserve() { __gnu_cxx::__freeres(); }
} releaseAtUnload;

} // namespace
