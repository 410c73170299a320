// The platform's string and lists.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "VYRListValVYRBaseUnknown_var.h"
#include "VYRListValVYRUnicodeString.h"
#include "VYRRawCollPV.h"
#include "VYRUnicodeString.h"
#include "TestModuleFixture.h"
#include "VYRConveniences.h"

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The value counts only where converted is 1.
struct ConversionCase {
    const char* name;
    const char* text;
    int converted;
    int value;
};

class ConvertToNumTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertToNumTest, ReadsTheWholeTextOrLeavesTheValue)
{
    // None of the cases converts to -777, so finding it afterwards shows that a refused text left
    // the variable alone.
    int value = -777;
    EXPECT_EQ(VYRUnicodeString(GetParam().text).ConvertToNum(&value, "%d"), GetParam().converted);
    EXPECT_EQ(value, GetParam().converted ? GetParam().value : -777);
}

// The refused texts include those a plain scan would partly accept, such as 1a and 1.5, which both
// begin with a valid 1. 2147483647 is the largest 32-bit int; one more is refused rather than
// wrapped.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertToNumTest,
    ::testing::Values(ConversionCase{"Number", "12", 1, 12}, ConversionCase{"Negative", "-3", 1, -3},
                      ConversionCase{"Zero", "0", 1, 0}, ConversionCase{"Largest", "2147483647", 1, 2147483647},
                      ConversionCase{"Empty", "", 0, 0}, ConversionCase{"TrailingLetter", "1a", 0, 0},
                      ConversionCase{"Decimal", "1.5", 0, 0}, ConversionCase{"LeadingSpace", " 7", 0, 0},
                      ConversionCase{"TrailingSpace", "7 ", 0, 0}, ConversionCase{"Letters", "abc", 0, 0},
                      ConversionCase{"TooLarge", "2147483648", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnicodeStringTest, CompareAnswersTwoForIdenticalAndZeroForDifferent)
{
    VYRUnicodeString name("QEFSUPPORT-RefPoint");
    // Unlike strcmp, a match is non-zero here, so the result must not be tested as if 0 meant
    // equal. A text that merely begins with the other is different.
    EXPECT_EQ(name.Compare("QEFSUPPORT-RefPoint"), 2);
    EXPECT_EQ(name.Compare("QEFSUPPORT-RefPoint1"), 0);
    EXPECT_EQ(name.Compare(""), 0);
}

TEST(UnicodeStringTest, SearchSubStringAnswersThePositionOrMinusOne)
{
    VYRUnicodeString name("QEFSUPPORT-RefPlane1.12");
    EXPECT_EQ(name.SearchSubString("QEFSUPPORT-RefPlane1."), 0);
    EXPECT_EQ(name.SearchSubString("1"), 19);
    // Positions count from 0 and the start is included: the first 1 is at 19, the point at 20 and
    // the next 1 at 21. A start beyond the end, such as 99, finds nothing and does not raise.
    EXPECT_EQ(name.SearchSubString("1", 20), 21);
    EXPECT_EQ(name.SearchSubString("RefPoint"), -1);
    EXPECT_EQ(name.SearchSubString("1", 99), -1);
}

TEST(UnicodeStringTest, ReplaceSubStringReplacesEveryOccurrence)
{
    VYRUnicodeString name("a.b.c");
    EXPECT_EQ(name.ReplaceSubString(".", "::"), 2);
    EXPECT_EQ(name, VYRUnicodeString("a::b::c"));
    EXPECT_EQ(name.ReplaceSubString("x", "y"), 0);
    EXPECT_EQ(name, VYRUnicodeString("a::b::c"));
}

TEST(UnicodeStringTest, BuildFromNumAndAppendComposeAName)
{
    VYRUnicodeString number;
    number.BuildFromNum(12, "%d");
    VYRUnicodeString name = "ROUTINGSECTION." + number;
    EXPECT_EQ(name, VYRUnicodeString("ROUTINGSECTION.12"));
    // ROUTINGSECTION and its point make 15 characters, and the two digits bring them to 17.
    EXPECT_EQ(name.GetLengthInChar(), 17);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_TRUE(VYRUnicodeString().IsEmpty());
}

// Texts on either side of the length a string keeps in itself: copies, moves and every change
// keep the text whole, and a moved-from string is empty.
class StringLengthTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StringLengthTest, CopiesMovesAndChangesKeepTheText)
{
    const std::string text(GetParam(), 'x');
    VYRUnicodeString original(text);
    VYRUnicodeString copy(original);
    EXPECT_EQ(VYRStr(copy), text);
    EXPECT_EQ(copy.GetLengthInChar(), static_cast<int>(text.size()));

    VYRUnicodeString moved(std::move(copy));
    EXPECT_EQ(VYRStr(moved), text);
    EXPECT_EQ(copy.IsEmpty(), 1);  // NOLINT(bugprone-use-after-move): moved-from strings are empty

    VYRUnicodeString assigned("short");
    assigned = moved;
    EXPECT_TRUE(assigned == original);
    assigned = std::move(moved);
    EXPECT_EQ(VYRStr(assigned), text);

    VYRUnicodeString grown(original);
    grown.Append(VYRUnicodeString("yz"));
    EXPECT_EQ(VYRStr(grown), text + "yz");
    // Reading the characters back up to their terminator shows that the end was moved along with
    // the appended text.
    EXPECT_EQ(std::string(grown.ConvertToChar()), text + "yz");
    // The rest of the text is all x, so yz occurs once, and an empty replacement simply takes it
    // out.
    EXPECT_EQ(grown.ReplaceSubString(VYRUnicodeString("yz"), VYRUnicodeString("")), 1);
    EXPECT_TRUE(grown == original);

    // An assignment that dropped the old text before copying the new one would lose both here.
    grown = grown;  // assigned onto itself
    EXPECT_TRUE(grown == original);
    grown = "";
    EXPECT_EQ(grown.IsEmpty(), 1);
    EXPECT_STREQ(grown.ConvertToChar(), "");
}

// The lengths lie close together so that the two characters appended carry some texts past a
// length where others begin: 38 grows to 40 and 39 to 41.
INSTANTIATE_TEST_SUITE_P(Lengths, StringLengthTest, ::testing::Values(0u, 15u, 16u, 38u, 39u, 40u, 41u, 200u));

TEST(UnicodeStringTest, OrdersAndComparesByText)
{
    // The first difference decides, not the length: at position 19 a 1 meets a 2, so the longer
    // text comes first.
    EXPECT_TRUE(VYRUnicodeString("QEFSUPPORT-RefPlane1.1") < VYRUnicodeString("QEFSUPPORT-RefPlane2"));
    EXPECT_FALSE(VYRUnicodeString("abc") < VYRUnicodeString("ab"));
    EXPECT_TRUE(VYRUnicodeString(std::string(50, 'a')) != VYRUnicodeString(std::string(49, 'a')));
}

// A short list is searched in order, a long one through its index: both answer alike, before and
// after an element is changed in place and another appended.
class StringListTest : public ::testing::TestWithParam<int> {};

TEST_P(StringListTest, LocateCountsFromOneAndSeesElementsChangedInPlace)
{
    VYRListValVYRUnicodeString names;
    names.Append("a");
    names.Append("b");
    names.Append("a");
    for (int filler = 0; filler < GetParam(); ++filler)
        names.Append(VYRUnicodeString(("filler." + std::to_string(filler)).c_str()));
    const int size = names.Size();
    EXPECT_EQ(names.Locate("a"), 1);
    EXPECT_EQ(names.Locate("a", 2), 3);
    EXPECT_EQ(names.Locate("z"), 0);

    // Both searches have already been answered, with 1 for a and 0 for z, so an index that kept
    // those answers would now give itself away.
    names[1] = "z";
    EXPECT_EQ(names.Locate("a"), 3);
    EXPECT_EQ(names.Locate("z"), 1);
    names.Append("late");
    EXPECT_EQ(names.Locate("late"), size + 1);
    names.Append("a");
    // Without fillers the list holds a text at 3 and its twin at 5; starting from 4 passes over
    // the first, and position 6 is one past the end, so it raises.
    EXPECT_EQ(names.Locate("a", 4), size + 2);
    EXPECT_THROW(names[size + 3], VYRError);
}

// A long list tries the position after the last one found before its index; a text held twice is
// still found at its first position from the start asked, and a text changed in place at the
// guessed position is no longer found there.
TEST_P(StringListTest, LocateAnswersTheFirstPositionWhateverTheOrderOfSearches)
{
    VYRListValVYRUnicodeString names;
    for (int filler = 0; filler < GetParam(); ++filler)
        names.Append(VYRUnicodeString(("filler." + std::to_string(filler)).c_str()));
    const int size = names.Size();
    // Going backwards makes the guess of the next position wrong, while the loop after it, going
    // forwards, makes it right.
    for (int position = size; position >= 1; --position) EXPECT_EQ(names.Locate(names[position]), position);
    for (int position = 1; position <= size; ++position) {
        EXPECT_EQ(names.Locate(VYRUnicodeString(("filler." + std::to_string(position - 1)).c_str())), position);
        // For the last element the start is one past the end, which answers 0 where the same index
        // in brackets would raise.
        EXPECT_EQ(names.Locate(VYRUnicodeString(("filler." + std::to_string(position - 1)).c_str()), position + 1), 0);
    }

    names.Append("b");
    names.Append("a");
    names.Append("b");
    EXPECT_EQ(names.Locate("a"), size + 2);
    // With 40 fillers, a was just found at 42, so the guess is 43, which does hold b; the right
    // answer is still the earlier one at 41.
    EXPECT_EQ(names.Locate("b"), size + 1);
    EXPECT_EQ(names.Locate("b", size + 2), size + 3);
    EXPECT_EQ(names.Locate("a"), size + 2);

    names[size + 3] = "c";
    EXPECT_EQ(names.Locate("b"), size + 1);
    EXPECT_EQ(names.Locate("b", size + 2), 0);
    EXPECT_EQ(names.Locate("c"), size + 3);
}

// With 0 the lists hold only the few named texts and with 40 they are long, so both ways of
// searching are run.
INSTANTIATE_TEST_SUITE_P(Lengths, StringListTest, ::testing::Values(0, 40));

TEST(RawCollectionTest, RemovesDuplicatesKeepingTheFirstOfEach)
{
    int a = 0, b = 0;
    VYRRawCollPV items;
    for (void* p :
         {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&a), static_cast<void*>(nullptr)})
        items.Append(p);
    VYRRawCollPV removed;
    // The list goes from a, b, a, null to a, b, null: the later a is moved to the removed list,
    // and a single null is no duplicate, so it stays until RemoveNulls.
    EXPECT_EQ(items.RemoveDuplicates(&removed), 1);
    EXPECT_EQ(items.Size(), 3);
    EXPECT_EQ(items.Locate(&b), 2);
    EXPECT_EQ(removed.Size(), 1);
    EXPECT_EQ(items.RemoveNulls(), 1);
    EXPECT_EQ(items.Locate(nullptr), 0);
}

using HandleListTest = AuditedTest;

TEST_F(HandleListTest, ListOwnsItsHandles)
{
    VYRBaseUnknown_var thing = TestThing::Make("VYRTestThing");
    {
        VYRListValVYRBaseUnknown_var list;
        list.Append(thing);
        list.Append(thing);
        // The test's handle and the two entries make 3: an object appended twice is held twice,
        // and both references go when the list does.
        EXPECT_EQ(VYRAudit::RefCount(thing), 3);
        EXPECT_EQ(list.Locate(thing), 1);
        EXPECT_EQ(list.Locate(VYRBaseUnknown_var()), 0);
    }
    EXPECT_EQ(VYRAudit::RefCount(thing), 1);
}

}  // namespace
