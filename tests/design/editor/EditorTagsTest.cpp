// The reading of tags underneath completion and tag matching: which tag pairs
// with which, the innermost open tag, what a typed character starts, the
// variables of a text, and the dialect's words as the snippet templates have
// them.
#include "design/editor/QV.Design.HTML.Editor.CompletionStart.h"
#include "design/editor/QV.Design.HTML.Editor.TagIndex.h"
#include "design/editor/QV.Design.HTML.Editor.Tags.h"
#include "design/editor/QV.Design.HTML.Editor.Vocabulary.h"

#include <gtest/gtest.h>
#include <map>

namespace QV::Tests {
namespace {

using namespace Design::HTML;

// Checks the tag reading on short marked texts held in tables. TMarked strips the markers and
// remembers their places, the cleaned text goes to the tag index or to one of the free functions
// together with the shared catalogue of words, and the answer is compared with another marker or a
// list of words. The last tests look at the vocabulary itself, on which void tags, attribute lists
// and tag names depend, so a change in the catalogue can alter results in the earlier tests too.
const THtmlVocabulary& Words() {
    return THtmlVocabulary::Catalogue();
}

// A text with markers taken out: each marker's place in what is left, -1
// when the marker is not there.
struct TMarked {
    // A marker's place is the length of the text kept so far, which is the index of the character
    // after it. "<^b>x@</b>" leaves "<b>x</b>" with "^" at 1 and "@" at 4. The three marker
    // characters can't be part of a sample text, and a marker used twice keeps its last place.
    // Other characters are taken one byte at a time, so samples stay within Latin-1.
    explicit TMarked(const char* Marked) {
        for (const char* C = Marked; *C; ++C) {
            if (*C == '^' || *C == '@' || *C == '|')
                At[*C] = int(Text.size());
            else
                Text += QLatin1Char(*C);
        }
    }
    int Place(char Marker) const {
        const auto Found = At.find(Marker);
        return Found == At.end() ? -1 : Found->second;
    }
    QString Text;
    std::map<char, int> At;
};

// "^" is the caret, "@" the "<" of the tag expected to pair with the one
// under the caret.
enum class TExpect { NoTag, Pairs, Unpaired, NeedsNone };

// Unpaired is a tag that wants a partner and has none; NeedsNone is a void or self-closed tag.
// Both give no partner, and WantsPartner tells them apart.
struct TPartnerCase {
    const char* Text;
    TExpect Expect;
};

const TPartnerCase PartnerCases[] = {
    // Nesting of different tags, from either end.
    {"<p><^b>x@</b></p>", TExpect::Pairs},
    {"<^p><b>x</b>@</p>", TExpect::Pairs},
    {"@<p><b>x</b></^p>", TExpect::Pairs},
    // The same tag inside itself.
    {"<^b><b></b>@</b>", TExpect::Pairs},
    {"<b><^b>@</b></b>", TExpect::Pairs},
    {"@<b><b></b></^b>", TExpect::Pairs},
    {"<b>@<b></^b></b>", TExpect::Pairs},
    // Names compare without case.
    {"<^FONT size=\"1\">x@</Font>", TExpect::Pairs},
    // The caret on the name, right after it, or on "/" is on the tag; before
    // "<" or among the attributes it is not.
    {"<b^>x@</b>", TExpect::Pairs},
    {"@<b>x<^/b>", TExpect::Pairs},
    {"^<b>x</b>", TExpect::NoTag},
    {"<font ^size=\"1\">x</font>", TExpect::NoTag},
    {"<b>^x</b>", TExpect::NoTag},
    // Unclosed and stray tags pair with nothing; a closing tag closes the
    // tags opened inside its own.
    {"<^p>a<b>x</b>", TExpect::Unpaired},
    {"<b>x</b></^i>", TExpect::Unpaired},
    {"<^p><b>x@</p></b>", TExpect::Pairs},
    {"<p><^b>x</p></b>", TExpect::Unpaired},
    {"<p><b>x</p></^b>", TExpect::Unpaired},
    {"<^b", TExpect::Unpaired},
    // Void and self-closed tags want no partner and disturb no pairing.
    {"<^br>x</br>", TExpect::NeedsNone},
    {"<^img src=\"a\">", TExpect::NeedsNone},
    {"<^Control type=\"TEdit\">", TExpect::NeedsNone},
    {"<^x/>", TExpect::NeedsNone},
    {"<^p><br><hr><ind width=\"2\"><x/>@</p>", TExpect::Pairs},
    // What is in a comment, a quoted value or a variable is no tag.
    {"<^b><!-- </b> -->x@</b>", TExpect::Pairs},
    {"<!-- <^b> -->x</b>", TExpect::NoTag},
    {"<^a title='</a>' alt=\"</a>\">x@</a>", TExpect::Pairs},
    {"<^b><~~x></b~~>@</b>", TExpect::Pairs},
    {"<a title=\"<^b>\">x</b>", TExpect::NoTag},
};

TEST(TagIndexTest, FindsTheTagUnderTheCaretAndItsPartner) {
    for (const TPartnerCase& C : PartnerCases) {
        const TMarked M(C.Text);
        const THtmlTagIndex Index(M.Text, Words());
        const int At = Index.TagAt(M.Place('^'));
        SCOPED_TRACE(C.Text);
        // With no tag under the caret there is no index to ask about, so the remaining checks are
        // skipped.
        if (C.Expect == TExpect::NoTag) {
            EXPECT_EQ(At, -1);
            continue;
        }
        // Stops here on failure, because the calls below need a valid tag index.
        ASSERT_GE(At, 0);
        EXPECT_EQ(Index.WantsPartner(At), C.Expect != TExpect::NeedsNone);
        const int Partner = Index.Partner(At);
        if (C.Expect == TExpect::Pairs) {
            ASSERT_GE(Partner, 0);
            EXPECT_EQ(Index.Tag(Partner).Start, M.Place('@'));
            // Pairing must hold from both ends: the partner's partner is the tag that was started
            // from.
            EXPECT_EQ(Index.Partner(Partner), At);
        } else {
            EXPECT_EQ(Partner, -1);
        }
    }
}

TEST(TagIndexTest, TagsCoverTheirRunsWithNamesAndEnds) {
    // Covers a ">" inside a quoted value, an end tag with a space before its ">", a self-closed
    // tag and a tag cut off by the end of the text.
    const QString Text = QStringLiteral("a<font color=\"x>\">b</FONT ><br/><i");
    const THtmlTagIndex Index(Text, Words());
    ASSERT_EQ(Index.Count(), 4);
    const auto Name = [&](int I) {
        return Text.mid(Index.Tag(I).NameStart, Index.Tag(I).NameLength);
    };
    EXPECT_EQ(Name(0), QStringLiteral("font"));
    // End is one past the last character: the first tag runs from 1 to 18, and the ">" inside the
    // quotes doesn't end it.
    EXPECT_EQ(Text.mid(Index.Tag(0).Start, Index.Tag(0).End - Index.Tag(0).Start),
              QStringLiteral("<font color=\"x>\">"));
    EXPECT_EQ(Name(1), QStringLiteral("FONT"));
    EXPECT_TRUE(Index.Tag(1).Closing);
    EXPECT_EQ(Name(2), QStringLiteral("br"));
    EXPECT_TRUE(Index.Tag(2).SelfClosed);
    EXPECT_EQ(Name(3), QStringLiteral("i"));
    // A tag without its ">" is still listed; Ended is false and it reaches to the end of the text.
    EXPECT_FALSE(Index.Tag(3).Ended);
    EXPECT_EQ(Index.Tag(3).End, Text.size());
}

// "|" is where "</" is typed.
TEST(InnermostOpenTagTest, IsTheTagAStackWalkLeavesOnTop) {
    // An empty name means that nothing is open. In "<p><b>x</p>" the end of p closes b as well,
    // while the stray "</i>" in "<b>x</i>" closes nothing. The name comes back as the text spells
    // it, so "<P>" gives "P".
    const std::pair<const char*, const char*> Cases[] = {
        {"<p><b>x|", "b"},
        {"<p><b>x</b>|", "p"},
        {"<p><b>x</b></p>|", ""},
        {"|", ""},
        {"<P>x|", "P"},
        {"<p><br><img src=\"\"><hr/>|", "p"},
        {"<p><b>x</p>|", ""},
        {"<b>x</i>|", "b"},
        {"<b><b>x</b>|", "b"},
        {"<B>x</b>|", ""},
        {"<b><!-- <i> -->|", "b"},
        {"<b><a title='<i>'>x</a>|", "b"},
        {"<ul><li>a</li><li>b|", "li"},
        {"<p>x|</p><i>", "p"},
    };
    for (const auto& [Marked, Expected] : Cases) {
        const TMarked M(Marked);
        // Only what stands before the place counts: in "<p>x|</p><i>" p is still open although its
        // end tag follows.
        EXPECT_EQ(InnermostOpenTag(M.Text, M.Place('|'), Words()), QString::fromUtf8(Expected))
            << Marked;
    }
}

// "|" is the place of the character just typed.
struct TStartCase {
    const char* Text;
    TCompletionStart::TKind Kind;
    const char* Items; // comma-separated; "*" for every tag
};

// The typed character is already in the text, right after the marker. Attributes offered leave out
// those the tag has on either side of the caret: with color before it and size after it, font
// offers face and bgcolor.
const TStartCase StartCases[] = {
    {"a|<", TCompletionStart::TagName, "*"},
    {"|<b>", TCompletionStart::TagName, "*"},
    {"<a title='|<", TCompletionStart::None, ""},
    {"<!-- |<", TCompletionStart::None, ""},
    {"<b|<", TCompletionStart::None, ""},
    {"<p><b>x<|/", TCompletionStart::CloseTag, "b"},
    {"<p><b>x</b><|/", TCompletionStart::CloseTag, "p"},
    {"<p><b>x</b></p><|/", TCompletionStart::None, ""},
    {"x|/", TCompletionStart::None, ""},
    {"<font| ", TCompletionStart::Attribute, "face,size,color,bgcolor"},
    {"<font| >x</font>", TCompletionStart::Attribute, "face,size,color,bgcolor"},
    {"<FONT color=\"red\"| ", TCompletionStart::Attribute, "face,size,bgcolor"},
    {"<font color='red'| size=\"1\">", TCompletionStart::Attribute, "face,bgcolor"},
    {"<img src=\"a\" valign=\"top\"| ", TCompletionStart::None, ""},
    {"<font color| ", TCompletionStart::None, ""},
    {"<font color=\"a| ", TCompletionStart::None, ""},
    {"</font| ", TCompletionStart::None, ""},
    {"<b| ", TCompletionStart::None, ""},
    {"<zzz| ", TCompletionStart::None, ""},
    {"<b>text| ", TCompletionStart::None, ""},
    {"<~~b><~~A>x<~~b><~|~", TCompletionStart::Variable, "A,b"},
    {"<~~Name> <~|~ more <b>", TCompletionStart::Variable, "Name"},
    {"x<~|~", TCompletionStart::None, ""},
    {"<a title=\"<~~A>\"><~|~", TCompletionStart::None, ""},
};

TEST(CompletionStartTest, ATypedCharacterStartsWhatItsPlaceAllows) {
    for (const TStartCase& C : StartCases) {
        const TMarked M(C.Text);
        const TCompletionStart Start = CompletionAfterTyping(M.Text, M.Place('|'), Words());
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(Start.Kind, C.Kind);
        const QString Items = QString::fromUtf8(C.Items);
        // SkipEmptyParts turns an empty string into an empty list; without it, split would give a
        // list holding one empty string.
        EXPECT_EQ(Start.Items, Items == QStringLiteral("*")
                                   ? Words().Tags()
                                   : Items.split(u',', Qt::SkipEmptyParts));
        if (C.Kind != TCompletionStart::None) {
            // The word to complete begins just after the typed character: in "a|<" that character
            // is at 1, so the word starts at 2.
            EXPECT_EQ(Start.WordStart, M.Place('|') + 1);
        }
    }
}

TEST(VariableNamesTest, AreTheWholeVariablesDistinctAndSorted) {
    // Left out are the variable without a name, the ones in a comment and in a quoted value, and
    // the one that is never closed. The repeated b is listed once.
    const QString Text = QStringLiteral("<~~b><~~A>x<~~b><~~><!-- <~~C> --><i t='<~~D>'><~~open");
    EXPECT_EQ(VariableNames(Text), (QStringList{"A", "b"}));
    // The second argument leaves out the variable that starts at that place. "<~~A>" starts at 5
    // and drops out, while b stays because it also occurs elsewhere.
    EXPECT_EQ(VariableNames(Text, 5), (QStringList{"b"}));
}

TEST(VocabularyTest, TheCatalogueGivesTheTagsTheirAttributesAndTheVoidOnes) {
    EXPECT_EQ(
        Words().Tags(),
        (QStringList{"a",   "b",  "body", "br", "cite", "control", "em",  "font", "hr", "i", "img",
                     "ind", "li", "ol",   "p",  "s",    "strong",  "sub", "sup",  "u",  "ul"}));
    // Attributes keep the order in which the templates bring them, not the alphabet, and templates
    // of one tag are merged: control gets valign from one and width and height from another. A tag
    // without attributes and an unknown tag both give an empty list.
    const std::pair<const char*, QStringList> Attributes[] = {
        {"font", {"face", "size", "color", "bgcolor"}},
        {"FONT", {"face", "size", "color", "bgcolor"}},
        {"hr", {"width", "height", "lightcolor", "shadowcolor"}},
        {"body", {"bgColor", "bgGolorTo", "borderColor"}},
        {"img", {"src", "valign"}},
        {"control", {"type", "name", "valign", "width", "height"}},
        {"ind", {"width", "pos"}},
        {"p", {"align"}},
        {"a", {"href"}},
        {"li", {}},
        {"blink", {}},
    };
    for (const auto& [Tag, Expected] : Attributes)
        EXPECT_EQ(Words().Attributes(QString::fromUtf8(Tag)), Expected) << Tag;
    // Collected by walking Tags(), so the expected list is in the same sorted order. These are the
    // tags whose templates have no end tag; li isn't among them because the list templates write
    // "<li></li>".
    QStringList Void;
    for (const QString& Tag : Words().Tags())
        if (Words().IsVoid(Tag))
            Void << Tag;
    EXPECT_EQ(Void, (QStringList{"body", "br", "control", "hr", "img", "ind"}));
    // Lookup ignores case, and the name in the variable template doesn't count as a tag.
    EXPECT_TRUE(Words().Knows(u"Strong"));
    EXPECT_FALSE(Words().Knows(u"MyVariable"));
}

TEST(VocabularyTest, LearnsFromAnyTemplatesKeepingTheFirstSpelling) {
    // The first template mixes single quotes, double quotes, a bare value and an attribute without
    // a value. Kind repeats kind in another case and is dropped, so the first spelling stays.
    const THtmlVocabulary Own({QStringLiteral("<Note kind='a' Kind=\"b\" width=3 open>"),
                               QStringLiteral("<note x=\"\"></note>")});
    EXPECT_EQ(Own.Tags(), QStringList{"Note"});
    // The second template adds x to the same tag, since note and Note are one.
    EXPECT_EQ(Own.Attributes(u"note"), (QStringList{"kind", "width", "open", "x"}));
    // One end tag in any of the templates is enough: the first template has none, the second does,
    // so the tag isn't void.
    EXPECT_FALSE(Own.IsVoid(u"NOTE"));
}

} // namespace
} // namespace QV::Tests
