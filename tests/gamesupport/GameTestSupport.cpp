/*
 * Resets the static reply fields of the service classes and flattens a host call into one
 * comparable string; the two functions share no state.
 */
#include "GameTestSupport.h"

#include "service/AppsADSInfo.h"
#include "service/AppsInfo.h"
#include "service/MemberInfo.h"
#include "service/StartInfo.h"

namespace game_test {

// These statics outlive a single launch, so one left out here would carry its old reply into the
// next.
void clearReplyStores() {
    AppsInfo::AppsNum = 0;
    AppsInfo::AppsList.clear();
    MemberInfo::IsUpdateDirect = 0;
    MemberInfo::App_Version = 0;
    StartInfo::IsShow = false;
    StartInfo::IsUpdate = false;
    StartInfo::IsMTShow = false;
    StartInfo::NoticeText.clear();
    StartInfo::AppVersion = 0;
    AppsADSInfo::ADSList.clear();
    AppsADSInfo::ADSDialogList.clear();
}

std::string hostCallLine(const std::string& method, const std::vector<engine::JavaValue>& args) {
    std::string line = method;
    for (size_t i = 0; i < args.size(); ++i) {
        // The separator comes before the value, so a call without arguments stays the bare method
        // name.
        line += i == 0 ? " " : "|";
        // At most one of the three checks matches, since a variant holds one alternative; any
        // other kind leaves an empty slot between separators.
        if (auto* text = std::get_if<std::string>(&args[i]))
            line += *text;
        if (auto* number = std::get_if<int>(&args[i]))
            line += std::to_string(*number);
        if (auto* flag = std::get_if<bool>(&args[i]))
            line += *flag ? "true" : "false";
    }
    return line;
}

} // namespace game_test
