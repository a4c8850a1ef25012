/*
 * Checks how MeetingLinkExtractor picks one result from a URL field, a location and free notes.
 * Rows of inputs go to expectCases, which calls extractBestLink and compares the answer with the
 * row's expected text. The tables follow the order of precedence: a joinable explicit URL, then a
 * meeting-service link in the location or notes, then the first ordinary link, and last the
 * location text itself.
 */
#include "Models/MeetingLinkExtractor.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

using Text = std::optional<QString>;

// Returns the optional type so that a row can mix texts with {} for an absent field. The bytes are
// read as UTF-8.
Text t(const char *text)
{
    return QString::fromUtf8(text);
}

// The three inputs stand in the order in which extractBestLink takes them. An empty expected value
// means that neither a link nor a place may come out.
struct Case {
    const char *what;
    Text explicitURL, location, notes;
    Text expected;
};

// Standard strings, so that a failure prints readable text.
std::optional<std::string> readable(const Text &text)
{
    return text ? std::optional(text->toStdString()) : std::nullopt;
}

void expectCases(std::initializer_list<Case> cases)
{
    // A failed row does not stop the loop, and its name is printed with the mismatch, so one run
    // reports every wrong row.
    for (const Case &c : cases)
        EXPECT_EQ(readable(MeetingLinkExtractor::extractBestLink(c.explicitURL, c.location, c.notes)),
                  readable(c.expected))
            << c.what;
}

} // namespace

TEST(MeetingLinkExtractor, PriorityHostsInOrder)
{
    EXPECT_EQ(MeetingLinkExtractor::priorityHosts(),
              (QStringList{"meet.google.com", "zoom.us", "teams.microsoft.com", "teams.live.com", "webex.com",
                           "whereby.com", "around.co", "chime.aws"}));
}

TEST(MeetingLinkExtractor, ExplicitURLWinsWhenTheMeetingCanJoinIt)
{
    // A refused first field must fall through to the later ones as if it were absent. In
    // meet.google.com:443/abc the part before the colon has the form of a URL scheme, so the text
    // is not joinable and the link from the notes is expected. The whole text has to be a link,
    // which is why one followed by a remark is refused too.
    expectCases({
        {"trimmed, whatever the host and the notes", t("  https://intranet.example.com/standup \n"), t("Room 1"),
         t("https://zoom.us/j/1"), t("https://intranet.example.com/standup")},
        {"kept as written", t("HTTPS://Zoom.US/j/9"), {}, {}, t("HTTPS://Zoom.US/j/9")},
        {"app schemes", t("zoommtg://zoom.us/join?confno=1"), {}, t("https://meet.google.com/x"),
         t("zoommtg://zoom.us/join?confno=1")},
        {"slack", t("slack://channel?team=T1&id=C2"), {}, t("https://zoom.us/j/1"), t("slack://channel?team=T1&id=C2")},
        {"bare word", t("standup"), {}, t("https://zoom.us/j/1"), t("https://zoom.us/j/1")},
        {"bare host", t("zoom.us"), t("Room 1"), {}, t("Room 1")},
        {"blank", t("   "), {}, t("https://zoom.us/j/1"), t("https://zoom.us/j/1")},
        // A mail, calendar-feed or file address in the URL field is no way to
        // join, so the meeting link in the notes must still be found.
        {"mailto", t("mailto:organizer@example.com"), {}, t("Join: https://meet.google.com/abc-defg-hij"),
         t("https://meet.google.com/abc-defg-hij")},
        {"webcal", t("webcal://example.com/team.ics"), t("https://zoom.us/j/77"), {}, t("https://zoom.us/j/77")},
        {"ftp", t("ftp://files.example.com/agenda.pdf"), t("Room 4"), {}, t("Room 4")},
        {"host:port read as a scheme", t("meet.google.com:443/abc"), {}, t("https://teams.live.com/meet/1"),
         t("https://teams.live.com/meet/1")},
        {"a sentence, not a link", t("https://zoom.us/j/1 (backup link below)"), {}, t("https://whereby.com/team"),
         t("https://whereby.com/team")},
    });
}

TEST(MeetingLinkExtractor, PrefersTheFirstMeetingServiceLinkInTextOrder)
{
    expectCases({
        {"service link after an ordinary one", {}, {},
         t("Agenda: https://docs.example.com/agenda\nJoin: https://company.zoom.us/j/123?pwd=abc"),
         t("https://company.zoom.us/j/123?pwd=abc")},
        {"text order beats list order", {}, {}, t("Zoom https://zoom.us/j/1 or Meet https://meet.google.com/abc"),
         t("https://zoom.us/j/1")},
        {"location before notes", {}, t("https://whereby.com/room"), t("https://meet.google.com/abc"),
         t("https://whereby.com/room")},
        {"subdomain with a dot", {}, {}, t("https://docs.example.com/a https://acme.webex.com/meet/ana"),
         t("https://acme.webex.com/meet/ana")},
        {"same letters without the dot", {}, {}, t("https://fakezoom.us/j/1 https://www.example.org/b"),
         t("https://fakezoom.us/j/1")},
        {"host case ignored, text kept", {}, {}, t("see https://example.com then HTTPS://TEAMS.Microsoft.COM/l/x"),
         t("HTTPS://TEAMS.Microsoft.COM/l/x")},
        {"app link on a service host", {}, {}, t("https://example.com/a\nzoommtg://zoom.us/join?confno=1"),
         t("zoommtg://zoom.us/join?confno=1")},
        {"app link without a host", {}, t("Room 3"), t("msteams:/l/meetup-join/19%3a1"),
         t("msteams:/l/meetup-join/19%3a1")},
        {"address without a scheme", {}, {}, t("Dial in: www.zoom.us/j/55 (passcode 1)"), t("http://www.zoom.us/j/55")},
        {"bare service address", {}, t("Room 2"), t("Join at meet.google.com/abc-defg-hij."),
         t("http://meet.google.com/abc-defg-hij")},
        {"no service link: the first link", {}, {}, t("https://a.example.com/1 and https://b.example.com/2"),
         t("https://a.example.com/1")},
        {"HTML description", {}, {},
         t(R"(<p>Join: <a href="https://www.google.com/url?q=https://meet.google.com/abc&amp;sa=D">)"
           R"(https://meet.google.com/abc</a></p>)"),
         t("https://meet.google.com/abc")},
        {"other schemes are not links", {}, t("Room 7"), t("mailto:ana@example.com tel:+15551234 ana@example.com"),
         t("Room 7")},
    });
}

TEST(MeetingLinkExtractor, FallsBackToThePlace)
{
    // Trimming touches the ends alone: the comma and inner spaces of the room name stay. A
    // location of blanks gives an empty optional, not an empty string.
    expectCases({
        {"room name trimmed", {}, t("  Room 4.B, 2nd floor \n"), {}, t("Room 4.B, 2nd floor")},
        {"blank location", {}, t("   \n "), {}, {}},
        {"nothing at all", {}, {}, {}, {}},
        {"notes without links", {}, {}, t("Bring the slides."), {}},
        // The location and the notes are separate lines: a link at the end
        // of the location does not run on into the notes.
        {"line feed between", {}, t("https://zoom.us/j/1"), t("2nd attempt"), t("https://zoom.us/j/1")},
        {"empty location still joins", {}, t(""), t("https://zoom.us/j/1"), t("https://zoom.us/j/1")},
    });
}
