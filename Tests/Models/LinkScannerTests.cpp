/*
 * Feeds short texts to LinkScanner::scan and compares the complete list of links found, in text
 * order. The cases settle where a link starts, which characters end it, what is trimmed from its
 * tail, and when an address without a scheme still counts. Further tests check the reported
 * position and length against the source text and run the scanner on very long repetitive input.
 * Most tests are tables, so a new rule usually needs just another row.
 */
#include "Models/LinkScanner.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Standard strings, so that a failure prints readable text.
std::vector<std::string> urls(const QString &text)
{
    // Keeps the scan order and any repeats, and drops the position and length, which have their
    // own test.
    std::vector<std::string> found;
    for (const DetectedLink &link : LinkScanner::scan(text))
        found.push_back(link.url.toStdString());
    return found;
}

struct Case {
    const char *text;
    std::vector<std::string> expected;
};

// The whole vector is compared, so a surplus link, a missing one or a changed order fails the row.
// An empty expected list means that nothing may be found.
void expectCases(std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(urls(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace

TEST(LinkScanner, FindsSchemeLinksInTextOrder)
{
    expectCases({
        {"", {}},
        {"no links here, just words: a.b and e.g. this", {}},
        {"https://zoom.us/j/1", {"https://zoom.us/j/1"}},
        {"first http://a.example.com/x then HTTPS://Meet.Google.com/abc-defg-hij",
         {"http://a.example.com/x", "HTTPS://Meet.Google.com/abc-defg-hij"}},
        {"zoommtg://zoom.us/join?confno=123&pwd=x", {"zoommtg://zoom.us/join?confno=123&pwd=x"}},
        {"msteams:/l/meetup-join/19%3ameeting_abc%40thread.v2/0", {"msteams:/l/meetup-join/19%3ameeting_abc%40thread.v2/0"}},
        {"mail mailto:ana@example.com or call tel:+15551234", {"mailto:ana@example.com", "tel:+15551234"}},
        {"ftp://files.example.com/a.txt and webcal://example.com/cal.ics",
         {"ftp://files.example.com/a.txt", "webcal://example.com/cal.ics"}},
        // A word before a colon is a label, not a scheme.
        {"Agenda:https://zoom.us/j/1", {"https://zoom.us/j/1"}},
        {"Tel:https://zoom.us/j/2", {"https://zoom.us/j/2"}},
        // Signs glued before a link do not make it part of an odd scheme.
        {"Join here...https://zoom.us/j/3 Zoom-https://zoom.us/j/4 x_https://zoom.us/j/5 e.g.HTTPS://zoom.us/j/6",
         {"https://zoom.us/j/3", "https://zoom.us/j/4", "https://zoom.us/j/5", "HTTPS://zoom.us/j/6"}},
        {"com.example.app://callback svn+ssh://host/repo facetime-audio:+15551234",
         {"com.example.app://callback", "svn+ssh://host/repo", "facetime-audio:+15551234"}},
        {"Note: see later. Time:10am", {}},
        // A web link needs a host.
        {"http:// https:///path https://? http:", {}},
    });
}

TEST(LinkScanner, StopsAtQuotesBracketsAndBlanks)
{
    // The entities for quotes and angle brackets end a link just as the characters do, but "&amp;"
    // belongs to it and is left undecoded. The zero-width space and the ideographic full stop also
    // end a link, whereas accented letters do not. An address found in both the href and the
    // anchor text is reported twice.
    expectCases({
        {R"(<a href="https://meet.google.com/abc-defg-hij">Join</a>)", {"https://meet.google.com/abc-defg-hij"}},
        {R"(<a href='https://zoom.us/j/1'>https://zoom.us/j/1</a>)", {"https://zoom.us/j/1", "https://zoom.us/j/1"}},
        {"<https://zoom.us/j/1>", {"https://zoom.us/j/1"}},
        {"&lt;https://zoom.us/j/1&gt; &quot;https://zoom.us/j/2&quot;", {"https://zoom.us/j/1", "https://zoom.us/j/2"}},
        {"https://zoom.us/j/1?a=1&amp;b=2 next", {"https://zoom.us/j/1?a=1&amp;b=2"}},
        {"line https://zoom.us/j/1\nhttps://zoom.us/j/2\tend", {"https://zoom.us/j/1", "https://zoom.us/j/2"}},
        {"\u201Chttps://zoom.us/j/1\u201D \u00ABhttps://zoom.us/j/2\u00BB", {"https://zoom.us/j/1", "https://zoom.us/j/2"}},
        {"https://zoom.us/j/1\u200Bhidden", {"https://zoom.us/j/1"}},
        {"\u4F1A\u8BAE\u94FE\u63A5https://zoom.us/j/1\u3002", {"https://zoom.us/j/1"}},
        {"https://example.com/caf\u00E9/men\u00FC ok", {"https://example.com/caf\u00E9/men\u00FC"}},
    });
}

TEST(LinkScanner, LeavesOutTrailingPunctuationAndUnbalancedBrackets)
{
    expectCases({
        {"Join at https://zoom.us/j/1.", {"https://zoom.us/j/1"}},
        {"links: https://a.example.com, https://b.example.com; https://c.example.com!?", 
         {"https://a.example.com", "https://b.example.com", "https://c.example.com"}},
        {"(see https://zoom.us/j/1)", {"https://zoom.us/j/1"}},
        {"[Join](https://zoom.us/j/1)", {"https://zoom.us/j/1"}},
        {"https://en.example.org/wiki/Foo_(bar)", {"https://en.example.org/wiki/Foo_(bar)"}},
        {"(https://en.example.org/wiki/Foo_(bar)).", {"https://en.example.org/wiki/Foo_(bar)"}},
        {"**https://zoom.us/j/1**", {"https://zoom.us/j/1"}},
        {"https://zoom.us/j/1?x=a.b.c", {"https://zoom.us/j/1?x=a.b.c"}},
        {"https://...", {}},
    });
}

TEST(LinkScanner, TurnsAddressesWithoutSchemeIntoLinks)
{
    expectCases({
        {"join www.zoom.us/j/123 now", {"http://www.zoom.us/j/123"}},
        {"WWW.Example.Org.", {"http://WWW.Example.Org"}},
        {"dial in via zoom.us/j/55?pwd=1, or meet.google.com/abc-defg-hij.",
         {"http://zoom.us/j/55?pwd=1", "http://meet.google.com/abc-defg-hij"}},
        {"company.webex.com:443/meet/ana", {"http://company.webex.com:443/meet/ana"}},
        {"write to ana.lima@example.com", {"mailto:ana.lima@example.com"}},
        {"(www.example.com/a_(b))", {"http://www.example.com/a_(b)"}},
        // File names, abbreviations, numbers and words glued to others are not addresses.
        {"see notes.txt, Node.js, agenda.pdf, v1.2.3, e.g. i.e. Mr.Smith", {}},
        {"my_zoom.us zoom.us_old bob@zoom foo.www.example", {}},
        {"b\u00FCcher.de", {}},
        {"www.localhost", {}},
    });
}

TEST(LinkScanner, ReportsWhereEachLinkSits)
{
    const QString text = QStringLiteral("Join (https://zoom.us/j/1). Or www.zoom.us.");
    const QList<DetectedLink> links = LinkScanner::scan(text);
    // Guards the two index accesses below.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(text.mid(links[0].position, links[0].length), QStringLiteral("https://zoom.us/j/1"));
    EXPECT_EQ(text.mid(links[1].position, links[1].length), QStringLiteral("www.zoom.us"));
}

// Hostile notes must not make the scan slow: every shape below repeats a
// prefix that starts a link attempt without completing one.
TEST(LinkScanner, StaysLinearOnAdversarialText)
{
    const char *units[] = {"http:///", "a.", "a@", "www.", "mailto:", "x://", "&lt;", "(((", "https://a.b)", "a-"};
    for (const char *unit : units) {
        const QString text = QString::fromLatin1(unit).repeated(200000);
        const QList<DetectedLink> links = LinkScanner::scan(text);
        // A loose upper bound, at most one link per character. The cost of the scan shows in the
        // running time of the test, not in this check.
        EXPECT_LE(links.size(), text.size()) << unit;
    }
}
