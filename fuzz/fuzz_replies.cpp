// The six launch replies as the service could send them: the first byte picks the request, the rest is the
// reply's text. Each must end in exactly one report to its delegate, whatever the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Ref.h"
#include "service/AppsADSInfo.h"
#include "service/AppsInfo.h"
#include "service/Kw_Apps.h"
#include "service/Kw_AppsADS.h"
#include "service/Kw_AppsADSDialog.h"
#include "service/Kw_AppsNum.h"
#include "service/Kw_Info.h"
#include "service/Kw_Start.h"

namespace {

struct Counter final : Kw_StartDelegate,
                       Kw_InfoDelegate,
                       Kw_AppsDelegate,
                       Kw_AppsNumDelegate,
                       Kw_AppsADSDelegate,
                       Kw_AppsADSDialogDelegate {
    void onKw_StartSuccess() override { ++reports; }
    void onKw_StartFail(int) override { ++reports; }
    void onKw_InfoSuccess() override { ++reports; }
    void onKw_InfoFail(int) override { ++reports; }
    void onKw_AppsSuccess() override { ++reports; }
    void onKw_AppsFail(int) override { ++reports; }
    void onKw_AppsNumSuccess() override { ++reports; }
    void onKw_AppsNumFail(int) override { ++reports; }
    void onKw_AppsADSSuccess() override { ++reports; }
    void onKw_AppsADSFail(int) override { ++reports; }
    void onKw_AppsADSDialogSuccess() override { ++reports; }
    void onKw_AppsADSDialogFail(int) override { ++reports; }
    int reports = 0;
};

template <class Kw> void read(const std::string& text, Counter& counter) {
    Kw request;
    request.delegate = &counter;
    request.onSuccess(text.c_str());
}

} // namespace

// The sanitizer files the call stack of every allocation. Those made inside the system's JSON library, built
// without frame pointers, are walked through registers holding data, so nearly every one files a stack never seen
// before: some 1.2 kB a reply, kept until the run ends, though the game itself keeps nothing of a reply. The first
// two frames are still true, and there are only so many of them; a crash's own stack is still walked in full.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=2";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Counter counter;
    switch (data[0] % 6) {
    case 0:
        read<Kw_Start>(text, counter);
        break;
    case 1:
        read<Kw_Info>(text, counter);
        break;
    case 2:
        read<Kw_Apps>(text, counter);
        break;
    case 3:
        read<Kw_AppsNum>(text, counter);
        break;
    case 4:
        read<Kw_AppsADS>(text, counter);
        break;
    case 5:
        read<Kw_AppsADSDialog>(text, counter);
        break;
    }
    // The lists hold autoreleased items; a pass per input keeps memory flat over a long run.
    engine::AutoreleasePool::instance().drain();
    if (counter.reports != 1)
        std::abort();
    return 0;
}
