// Reading replies: the result codes, the list stores, the launch flags, and replies of odd shapes.
// The reply text goes straight to the requests' onSuccess; the wire is covered by the loopback tests.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/Ref.h"
#include "service/AppsADSInfo.h"
#include "service/AppsInfo.h"
#include "service/MemberInfo.h"
#include "service/ServiceReply.h"
#include "service/StartInfo.h"

using namespace service_test;

namespace {

class ReplyReading : public ::testing::Test {
protected:
    // The stores are static and outlive a test, so they are cleared on both sides of each one.
    void SetUp() override { clearStores(); }
    void TearDown() override {
        engine::AutoreleasePool::instance().drain();
        clearStores();
    }

    // Feeds one reply to a new request and returns what its delegate was told. The report is
    // expected inside onSuccess, with no pumping. Since the function returns a value, ASSERT
    // cannot be used in it: a missing report is noted by EXPECT and a default Report is returned.
    // The text goes on as a C string, so a zero byte would end it early.
    template <class Kw> Report read(const std::string& text) {
        Kw request;
        request.delegate = &recorder;
        recorder.reports.clear();
        request.onSuccess(text.c_str());
        // Lets go of autoreleased objects now, so a test that looks at reference counts afterwards
        // sees only lasting holders.
        engine::AutoreleasePool::instance().drain();
        EXPECT_EQ(recorder.reports.size(), 1u);
        return recorder.reports.empty() ? Report{} : recorder.reports.back();
    }

    // Lives for the whole test: read() clears its reports but leaves observe as it was set.
    Recorder recorder;
};

// Only a "result" that reads as 1 is a success. Any other integer comes back as the code, and -999
// stands for a reply that cannot be read, so a service sending -999 itself looks the same.
TEST_F(ReplyReading, ResultDecidesTheCodeAndOnlyOneWritesTheStore) {
    struct Row {
        const char* text;
        bool success;
        int code;
    };
    // Reals lose their fraction towards zero: 1.9 gives 1, -0.9 gives 0 and -1.9 gives -1. The
    // range is checked on what remains, so 2147483647.9 still fits and 2147483648.0 does not.
    // 4294967297 is 2^32 + 1: cut to 32 bits it would be 1 and pass for a success, so it has to be
    // refused instead.
    const Row rows[] = {
        {R"({"result":1,"AppsNum":3})", true, 1},
        {"// the service may comment\n{\"result\":1,\"AppsNum\":3}", true, 1},
        {R"({"result":0,"AppsNum":3})", false, 0},
        {R"({"result":7,"AppsNum":3})", false, 7},
        {R"({"result":-999,"AppsNum":3})", false, -999},
        {R"({"AppsNum":3})", false, -999},
        // "result" is read like every integer field: booleans as 1 and 0, reals by their integer part.
        {R"({"result":1.0,"AppsNum":3})", true, 1},
        {R"({"result":1.9,"AppsNum":3})", true, 1},
        {R"({"result":true,"AppsNum":3})", true, 1},
        {R"({"result":false,"AppsNum":3})", false, 0},
        {R"({"result":2,"AppsNum":3})", false, 2},
        {R"({"result":0.5,"AppsNum":3})", false, 0},
        {R"({"result":-0.9,"AppsNum":3})", false, 0},
        {R"({"result":-1.9,"AppsNum":3})", false, -1},
        {R"({"result":-999.5,"AppsNum":3})", false, -999},
        {R"({"result":2147483647.9,"AppsNum":3})", false, 2147483647},
        // What can't be read as an integer at all is an unreadable reply.
        {R"({"result":"1","AppsNum":3})", false, -999},
        {R"({"result":[1],"AppsNum":3})", false, -999},
        {R"({"result":{"v":1},"AppsNum":3})", false, -999},
        {R"({"result":null,"AppsNum":3})", false, -999},
        {R"({"result":4294967297,"AppsNum":3})", false, -999},
        {R"({"result":-2147483649,"AppsNum":3})", false, -999},
        {R"({"result":2147483648.0,"AppsNum":3})", false, -999},
        {R"({"result":1e300,"AppsNum":3})", false, -999},
        {R"({"result":1e400,"AppsNum":3})", false, -999},
        {"[1]", false, -999},
        {"1", false, -999},
        {"hello", false, -999},
        {"", false, -999},
        {"<html><body>500</body></html>", false, -999},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Refilled for each row, as a success in the row before has left 3 in AppsNum.
        fillStoresWithSentinels();
        const Report report = read<Kw_AppsNum>(row.text);
        EXPECT_EQ(report.success, row.success);
        EXPECT_EQ(report.code, row.code);
        // 41 is the sentinel: still finding it shows that a failed reply wrote nothing, even
        // though its text carried an AppsNum of 3.
        EXPECT_EQ(AppsInfo::AppsNum, row.success ? 3 : 41);
    }
}

TEST_F(ReplyReading, TheStoreIsFilledBeforeTheDelegateHears) {
    // The start-up scene acts on a store inside its success handler (the direct update check reads
    // MemberInfo there), so each store must already hold the reply when the delegate is called.
    auto first = [](const auto& list) { return list.empty() ? std::string("-") : list.at(0)->PackageName; };
    struct Row {
        const char* request;
        std::function<Report()> read;
        // Turns the part of the store that this request fills into text, so that stores of
        // different types can share one table.
        std::function<std::string()> store;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"AppsNum", [this] { return read<Kw_AppsNum>(R"({"result":1,"AppsNum":5})"); },
         [] { return std::to_string(AppsInfo::AppsNum); }, "5"},
        {"Apps", [this] { return read<Kw_Apps>(R"({"result":1,"List":[{"PackageName":"a"}]})"); },
         [&] { return first(AppsInfo::AppsList); }, "a"},
        {"Info", [this] { return read<Kw_Info>(R"({"result":1,"IsUpdateDirect":1,"App_Version":7})"); },
         [] { return std::to_string(MemberInfo::IsUpdateDirect) + "/" + std::to_string(MemberInfo::App_Version); },
         "1/7"},
        {"Start",
         [this] { return read<Kw_Start>(R"({"result":1,"IsShow":0,"NoticeText":"n","IsUpdate":0,"AppVersion":3})"); },
         [] { return StartInfo::NoticeText + "/" + std::to_string(StartInfo::AppVersion); }, "n/3"},
        {"AppsADS", [this] { return read<Kw_AppsADS>(R"({"result":1,"List":[{"PackageName":"b"}]})"); },
         [&] { return first(AppsADSInfo::ADSList); }, "b"},
        {"AppsADSDialog", [this] { return read<Kw_AppsADSDialog>(R"({"result":1,"List":[{"PackageName":"c"}]})"); },
         [&] { return first(AppsADSInfo::ADSDialogList); }, "c"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        fillStoresWithSentinels();
        // Set before the read, because the recorder calls it when the report arrives. Looking at
        // the store after read() returns would pass even if it had been filled too late.
        recorder.observe = row.store;
        const Report report = row.read();
        EXPECT_TRUE(report.success);
        EXPECT_EQ(report.observed, row.expected);
    }
}

TEST_F(ReplyReading, DeepNestingAndANullTextAreUnreadableRepliesNotCrashes) {
    // A parser that went down level by level without a limit would use up the stack on 100000 open
    // brackets. The text is an array and not an object, which gives -999 at any depth, so the
    // point here is that reading it ends in an ordinary report.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(read<Kw_Info>(deep).code, -999);

    // Done by hand because read() takes a std::string, which cannot be made from a null pointer.
    Kw_Info request;
    request.delegate = &recorder;
    recorder.reports.clear();
    request.onSuccess(nullptr);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].code, -999);
}

TEST_F(ReplyReading, ListsAreReplacedInOrderAndMissingKeysReadEmpty) {
    ASSERT_TRUE(
        read<Kw_Apps>(R"({"result":1,"List":[{"PackageName":"a"},{"PackageName":"b"},{"PackageName":"c"}]})").success);
    ASSERT_EQ(AppsInfo::AppsList.size(), 3u);
    EXPECT_EQ(AppsInfo::AppsList.at(2)->PackageName, "c");
    AppsInfoItem* kept = AppsInfo::AppsList.at(0);
    // The test's own reference keeps the record alive when the next reply drops it from the list;
    // without it, kept would dangle in the checks below.
    kept->retain();

    // A second reply replaces them all; an element without a key, or with the key of another type, gives
    // empty strings there; an element that is no object at all gives no record.
    ASSERT_TRUE(read<Kw_Apps>(R"({"result":1,"List":[
        {"PackageName":"x","AppName":"X","AppContent":"about x","LinkUrl":"https://x"},
        {"PackageName":"y","AppName":5,"AppIconUrl":["no"]},
        "z"]})")
                    .success);
    // Three elements came, but "z" is no object and gives no record, so two remain.
    ASSERT_EQ(AppsInfo::AppsList.size(), 2u);
    EXPECT_FALSE(AppsInfo::AppsList.contains(kept));
    EXPECT_EQ(kept->getReferenceCount(), 1) << "the store let go of the records it dropped";
    // Gives back the last reference, which deletes the record; kept must not be used after this.
    kept->release();
    const AppsInfoItem* x = AppsInfo::AppsList.at(0);
    EXPECT_EQ(x->PackageName, "x");
    EXPECT_EQ(x->AppName, "X");
    EXPECT_EQ(x->AppContent, "about x");
    EXPECT_EQ(x->AppIconUrl, "");
    EXPECT_EQ(x->LinkUrl, "https://x");
    EXPECT_EQ(x->x, 0.0f);
    // A number is not turned into text: 5 reads as an empty string, not as "5".
    EXPECT_EQ(AppsInfo::AppsList.at(1)->AppName, "");
    EXPECT_EQ(AppsInfo::AppsList.at(1)->PackageName, "y");
    EXPECT_EQ(AppsInfo::AppsList.at(1)->AppIconUrl, "");

    // No "List", or one that is no list, empties the store and still succeeds.
    for (const char* text : {R"({"result":1})", R"({"result":1,"List":null})", R"({"result":1,"List":{"a":1}})"}) {
        SCOPED_TRACE(text);
        // The round before has just emptied the list, and without a refill the check below would
        // pass on that alone.
        fillStoresWithSentinels();
        EXPECT_TRUE(read<Kw_Apps>(text).success);
        EXPECT_TRUE(AppsInfo::AppsList.empty());
    }
}

TEST_F(ReplyReading, AdListsReadTheirKeysAndTheDialogNeverTakesAPicture) {
    // Each field has its own letter, so joining the members shows at once when a value has landed
    // in the wrong one: the ad list must give "plitcn", and the dialog, which leaves out the
    // picture, "pltcn".
    const std::string entry =
        R"({"PackageName":"p","LinkUrl":"l","ImageUrl":"i","Title":"t","Content":"c","IconUrl":"n"})";
    ASSERT_TRUE(read<Kw_AppsADS>(R"({"result":1,"List":[)" + entry + "]}").success);
    ASSERT_TRUE(read<Kw_AppsADSDialog>(R"({"result":1,"List":[)" + entry + "," + entry + "]}").success);

    ASSERT_EQ(AppsADSInfo::ADSList.size(), 1u);
    const AppsADSInfoItem* ad = AppsADSInfo::ADSList.at(0);
    EXPECT_EQ(ad->PackageName + ad->LinkUrl + ad->ImageUrl + ad->Title + ad->Content + ad->IconUrl, "plitcn");
    ASSERT_EQ(AppsADSInfo::ADSDialogList.size(), 2u);
    const AppsADSInfoItem* dialog = AppsADSInfo::ADSDialogList.at(1);
    EXPECT_EQ(dialog->PackageName + dialog->LinkUrl + dialog->Title + dialog->Content + dialog->IconUrl, "pltcn");
    EXPECT_EQ(dialog->ImageUrl, "") << "sent, but not read";

    // A failed reply with an empty list must leave the two records from before in place.
    EXPECT_EQ(read<Kw_AppsADSDialog>(R"({"result":0,"List":[]})").code, 0);
    EXPECT_EQ(AppsADSInfo::ADSDialogList.size(), 2u);
}

// Each row is read twice: once with the flags down, to see which ones it raises, and once with
// them up, to see that it lowers none.
TEST_F(ReplyReading, LaunchRepliesOnlyEverRaiseTheFlags) {
    struct Row {
        const char* fields;
        bool isShow, isUpdate, isMTShow;
    };
    // The three flags do not accept the same values. IsShow is raised by whatever reads as the
    // integer 1, so true and 1.5 count. IsUpdate and IsMTShow need the integer 1 itself: true and
    // 1.0 leave them down. Other integers, strings, null, lists and objects raise none of them.
    const Row rows[] = {
        {R"("IsShow":1,"IsUpdate":1,"IsMTShow":1)", true, true, true},
        {R"("IsShow":0,"IsUpdate":0,"IsMTShow":0)", false, false, false},
        {"", false, false, false},
        {R"("IsShow":true,"IsUpdate":true,"IsMTShow":true)", true, false, false},
        {R"("IsShow":1.5,"IsUpdate":1.0,"IsMTShow":1.0)", true, false, false},
        {R"("IsShow":2,"IsUpdate":2,"IsMTShow":-1)", false, false, false},
        {R"("IsShow":"1","IsUpdate":"1","IsMTShow":"1")", false, false, false},
        {R"("IsShow":null,"IsUpdate":[1],"IsMTShow":{"v":1})", false, false, false},
        {R"("IsUpdate":1)", false, true, false},
    };
    auto reply = [](const Row& row) {
        // The comma is added only when the row has fields. For the empty row fields[0] is the
        // terminating zero, and a comma there would leave the object ending in a stray one.
        return std::string(R"({"result":1,"NoticeText":"공지","AppVersion":9)") + (row.fields[0] ? "," : "") +
               row.fields + "}";
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fields);
        // A first launch: each flag is raised by its own value only.
        fillStoresWithSentinels();
        // Lowered by hand, because the sentinels leave the flags raised; the second half of the
        // loop relies on exactly that.
        StartInfo::IsShow = StartInfo::IsUpdate = StartInfo::IsMTShow = false;
        ASSERT_TRUE(read<Kw_Start>(reply(row)).success);
        EXPECT_EQ(StartInfo::IsShow, row.isShow);
        EXPECT_EQ(StartInfo::IsUpdate, row.isUpdate);
        EXPECT_EQ(StartInfo::IsMTShow, row.isMTShow);
        EXPECT_EQ(StartInfo::NoticeText, "공지");
        EXPECT_EQ(StartInfo::AppVersion, 9);
        // A retried launch: what an earlier reply raised stays raised, whatever this one says.
        fillStoresWithSentinels();
        ASSERT_TRUE(read<Kw_Start>(reply(row)).success);
        // Holds even for the row that sends 0 three times: a 0 is not written to a flag.
        EXPECT_TRUE(StartInfo::IsShow && StartInfo::IsUpdate && StartInfo::IsMTShow);
        // Unlike the flags, the text and the version are taken over from every successful reply.
        EXPECT_EQ(StartInfo::NoticeText, "공지");
        EXPECT_EQ(StartInfo::AppVersion, 9);
    }
}

TEST_F(ReplyReading, NumbersReadAsIntegersAndAnythingElseAsZero) {
    struct Row {
        const char* value;
        int expected;
    };
    // What cannot be read gives 0 and the reply still succeeds, whereas the same value in "result"
    // makes the whole reply unreadable. 4294967297 must give 0 and not the 1 that is left when it
    // is cut to 32 bits. -2147483648.5 lies below the range, but loses its fraction first and so
    // gives INT_MIN.
    const Row rows[] = {
        {"3", 3},          {"-2", -2},
        {"2.9", 2},        {"-2.9", -2},
        {"1.0", 1},        {"true", 1},
        {"false", 0},      {"\"5\"", 0},
        {"null", 0},       {"[5]", 0},
        {"{}", 0},         {"1e300", 0},
        {"4294967297", 0}, {"-2147483648.5", INT_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        // With the sentinels in place an expected 0 must really have been written: a field passed
        // over would still hold its old value, 41 in the case of AppsNum.
        fillStoresWithSentinels();
        const std::string text =
            std::string(R"({"result":1,"IsUpdateDirect":)") + row.value + R"(,"App_Version":)" + row.value + "}";
        ASSERT_TRUE(read<Kw_Info>(text).success);
        EXPECT_EQ(MemberInfo::IsUpdateDirect, row.expected);
        EXPECT_EQ(MemberInfo::App_Version, row.expected);
        // The other requests' integer fields are read the same way.
        ASSERT_TRUE(read<Kw_AppsNum>(std::string(R"({"result":1,"AppsNum":)") + row.value + "}").success);
        EXPECT_EQ(AppsInfo::AppsNum, row.expected);
        ASSERT_TRUE(read<Kw_Start>(std::string(R"({"result":1,"AppVersion":)") + row.value + "}").success);
        EXPECT_EQ(StartInfo::AppVersion, row.expected);
    }

    // No reply's text parses to NaN or an infinity, but they must not slip through as some integer either.
    EXPECT_EQ(ServiceReply::asInt(Json::Value(std::nan(""))), std::nullopt);
    // Converting an infinity or a NaN to int is undefined behaviour in C++, so asInt has to refuse
    // them before it casts. A NaN also answers false to both "too small" and "too large", so a
    // range check made of those two questions alone would let it through.
    EXPECT_EQ(ServiceReply::asInt(Json::Value(HUGE_VAL)), std::nullopt);
    EXPECT_EQ(ServiceReply::asInt(Json::Value(-HUGE_VAL)), std::nullopt);
}

} // namespace
