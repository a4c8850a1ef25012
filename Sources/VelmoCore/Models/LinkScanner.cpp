#include "Models/LinkScanner.h"

#include <cstddef>
#include <optional>

namespace velmo {

namespace {

// Longer "schemes" are words followed by a colon, and the bound keeps every
// attempt short.
constexpr qsizetype maxSchemeLength = 32;

// Whether `word` is one of `words`, ignoring case.
template <std::size_t N>
bool isAnyOf(QStringView word, const char16_t *const (&words)[N])
{
    for (const char16_t *known : words) {
        if (word.compare(QStringView(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool isAsciiAlnum(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

bool isSchemeChar(QChar c)
{
    return isAsciiAlnum(c) || c == u'+' || c == u'-' || c == u'.';
}

bool isHostChar(QChar c)
{
    return isAsciiAlnum(c) || c == u'-';
}

bool isEmailLocalChar(QChar c)
{
    return isAsciiAlnum(c) || c == u'.' || c == u'_' || c == u'%' || c == u'+' || c == u'-';
}

// The characters of one "word" for address purposes: an address without a
// scheme starts only where the character before it is none of these, so
// "my_zoom.us" or "bob@example.com" never yields "zoom.us" or "example.com".
bool isWordChar(QChar c)
{
    return isEmailLocalChar(c) || c == u'@';
}

// Where a link ends whatever comes before: blanks, invisible characters,
// quotes and angle brackets (HTML attributes and tags), and the quotes and
// punctuation of East Asian text.
bool isTerminator(QChar c)
{
    if (c.unicode() < 0x80) {
        const char16_t u = c.unicode();
        return u <= u' ' || u == 0x7F || u == u'"' || u == u'\'' || u == u'<' || u == u'>' || u == u'`';
    }
    if (c.isSpace())
        return true;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        break;
    }
    switch (c.unicode()) {
    case u'\u00AB': case u'\u00BB': case u'\u2039': case u'\u203A':
    case u'\u2018': case u'\u2019': case u'\u201A': case u'\u201B':
    case u'\u201C': case u'\u201D': case u'\u201E': case u'\u201F':
    case u'\u3001': case u'\u3002':
    case u'\u3008': case u'\u3009': case u'\u300A': case u'\u300B': case u'\u300C': case u'\u300D':
    case u'\u300E': case u'\u300F': case u'\u3010': case u'\u3011':
    case u'\uFF01': case u'\uFF08': case u'\uFF09': case u'\uFF0C': case u'\uFF1A': case u'\uFF1B': case u'\uFF1F':
        return true;
    default:
        return false;
    }
}

// Escaped quotes and brackets of HTML text end a link as the characters would.
bool startsTerminatingEntity(QStringView text, qsizetype at)
{
    if (text.at(at) != u'&')
        return false;
    static const char16_t *const entities[] = {u"&quot;", u"&lt;", u"&gt;", u"&apos;", u"&#39;", u"&#34;", u"&nbsp;"};
    const QStringView rest = text.mid(at);
    for (const char16_t *entity : entities) {
        if (rest.startsWith(QStringView(entity), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

qsizetype bodyEnd(QStringView text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && !isTerminator(text.at(end)) && !startsTerminatingEntity(text, end))
        ++end;
    return end;
}

// Sentence punctuation after a link, and a closing bracket that closes
// something opened before the link, are not part of it.
qsizetype trimTrailing(QStringView text, qsizetype from, qsizetype end)
{
    struct Pair { char16_t open, close; qsizetype balance = 0; };
    Pair pairs[] = {{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}};
    for (qsizetype k = from; k < end; ++k) {
        for (Pair &pair : pairs) {
            if (text.at(k) == pair.open)
                ++pair.balance;
            else if (text.at(k) == pair.close)
                --pair.balance;
        }
    }
    while (end > from) {
        const QChar last = text.at(end - 1);
        if (last == u'.' || last == u',' || last == u';' || last == u':' || last == u'!' || last == u'?'
            || last == u'*') {
            --end;
            continue;
        }
        bool closedUnopened = false;
        for (Pair &pair : pairs) {
            if (last == pair.close && pair.balance < 0) {
                ++pair.balance;
                closedUnopened = true;
            }
        }
        if (!closedUnopened)
            break;
        --end;
    }
    return end;
}

// Schemes whose links do not start with "//".
bool isOpaqueScheme(QStringView scheme)
{
    static const char16_t *const schemes[] = {u"mailto", u"tel", u"sms", u"callto", u"facetime", u"facetime-audio",
                                              u"msteams"};
    return isAnyOf(scheme, schemes);
}

// The length of a scheme followed by ":" at `at`, or 0.
qsizetype schemeLength(QStringView text, qsizetype at)
{
    if (at >= text.size() || !isAsciiLetter(text.at(at)))
        return 0;
    qsizetype end = at + 1;
    while (end < text.size() && end - at < maxSchemeLength && isSchemeChar(text.at(end)))
        ++end;
    return end < text.size() && text.at(end) == u':' ? end - at : 0;
}

bool startsWithSlashes(QStringView text, qsizetype at)
{
    return at + 1 < text.size() && text.at(at) == u'/' && text.at(at + 1) == u'/';
}

bool isWellKnownScheme(QStringView scheme)
{
    static const char16_t *const schemes[] = {u"http", u"https", u"zoommtg", u"msteams", u"slack", u"facetime",
                                              u"facetime-audio", u"mailto", u"tel", u"sms", u"callto", u"ftp",
                                              u"webcal"};
    return isAnyOf(scheme, schemes);
}

// A scheme may hold ".", "-" and "+", so "here...https://…" or
// "Zoom-https://…" read as one odd scheme; when the part after the last such
// sign is a well-known scheme, the link starts there instead.
qsizetype wellKnownSchemeStart(QStringView text, qsizetype start, qsizetype length)
{
    const QStringView scheme = text.mid(start, length);
    if (isWellKnownScheme(scheme))
        return start;
    for (qsizetype k = length - 1; k > 0; --k) {
        const QChar c = scheme.at(k - 1);
        if (c == u'.' || c == u'-' || c == u'+') {
            if (isAsciiLetter(scheme.at(k)) && isWellKnownScheme(scheme.mid(k)))
                return start + k;
            break;
        }
    }
    return start;
}

std::optional<DetectedLink> schemeLink(QStringView text, qsizetype candidate)
{
    const qsizetype candidateLength = schemeLength(text, candidate);
    if (candidateLength == 0)
        return std::nullopt;
    const qsizetype start = wellKnownSchemeStart(text, candidate, candidateLength);
    const qsizetype length = candidateLength - (start - candidate);
    const QStringView scheme = text.mid(start, length);
    const qsizetype afterColon = start + length + 1;
    qsizetype bodyStart;
    if (startsWithSlashes(text, afterColon)) {
        bodyStart = afterColon + 2;
        // A web link needs a host right after the slashes.
        const bool web = scheme.compare(u"http", Qt::CaseInsensitive) == 0
            || scheme.compare(u"https", Qt::CaseInsensitive) == 0;
        if (web && (bodyStart >= text.size() || text.at(bodyStart) == u'/' || text.at(bodyStart) == u'?'
                    || text.at(bodyStart) == u'#'))
            return std::nullopt;
    } else if (isOpaqueScheme(scheme)) {
        bodyStart = afterColon;
        // "Tel:https://…" is a label before a link, not a telephone link.
        const qsizetype inner = schemeLength(text, bodyStart);
        if (inner > 0 && startsWithSlashes(text, bodyStart + inner + 1))
            return std::nullopt;
    } else {
        // "Agenda:" and the like.
        return std::nullopt;
    }
    const qsizetype end = trimTrailing(text, bodyStart, bodyEnd(text, bodyStart));
    if (end == bodyStart)
        return std::nullopt;
    return DetectedLink{start, end - start, text.mid(start, end - start).toString()};
}

struct Host {
    qsizetype end = 0;
    int labels = 0;
    QStringView topLevel;
};

// Dot-separated labels from `at`; a dot not followed by a label (the end of
// a sentence) is not part of the host.
Host scanHost(QStringView text, qsizetype at)
{
    Host host;
    qsizetype k = at;
    while (k < text.size()) {
        const qsizetype labelStart = k;
        while (k < text.size() && isHostChar(text.at(k)))
            ++k;
        if (k == labelStart)
            break;
        ++host.labels;
        host.topLevel = text.mid(labelStart, k - labelStart);
        host.end = k;
        if (k + 1 < text.size() && text.at(k) == u'.' && isHostChar(text.at(k + 1)))
            ++k;
        else
            break;
    }
    return host;
}

bool isAlphabeticTopLevel(QStringView label)
{
    if (label.size() < 2)
        return false;
    for (const QChar c : label) {
        if (!isAsciiLetter(c))
            return false;
    }
    return true;
}

// Top-level domains under which a bare name ("zoom.us") counts as a web
// address; others ("notes.txt", "Node.js") are file names and the like.
bool isWebTopLevel(QStringView label)
{
    static const char16_t *const domains[] = {
        u"com", u"net", u"org", u"edu", u"gov", u"mil", u"int", u"info", u"biz", u"io", u"co", u"ai", u"app",
        u"dev", u"tv", u"us", u"uk", u"ca", u"de", u"fr", u"eu", u"au", u"nz", u"jp", u"ch", u"nl", u"es",
        u"se", u"dk", u"fi", u"ie", u"aws", u"ly", u"gl"};
    return isAnyOf(label, domains);
}

// An e-mail address or a web address written without a scheme.
std::optional<DetectedLink> addressLink(QStringView text, qsizetype start)
{
    qsizetype localEnd = start;
    while (localEnd < text.size() && isEmailLocalChar(text.at(localEnd)))
        ++localEnd;
    if (localEnd < text.size() && text.at(localEnd) == u'@') {
        const Host domain = scanHost(text, localEnd + 1);
        if (domain.labels < 2 || !isAlphabeticTopLevel(domain.topLevel))
            return std::nullopt;
        const qsizetype length = domain.end - start;
        return DetectedLink{start, length, QStringLiteral("mailto:") + text.mid(start, length).toString()};
    }

    const Host host = scanHost(text, start);
    if (host.labels < 2 || !isAlphabeticTopLevel(host.topLevel))
        return std::nullopt;
    // Part of a longer word ("zoom.us_old", "zoom.us@…").
    if (host.end < text.size() && isWordChar(text.at(host.end)) && text.at(host.end) != u'.')
        return std::nullopt;
    const bool www = host.labels >= 3 && text.mid(start, 4).compare(u"www.", Qt::CaseInsensitive) == 0;
    if (!www && !isWebTopLevel(host.topLevel))
        return std::nullopt;

    qsizetype end = host.end;
    if (end + 1 < text.size() && text.at(end) == u':' && isAsciiDigit(text.at(end + 1))) {
        qsizetype port = end + 1;
        while (port < text.size() && isAsciiDigit(text.at(port)))
            ++port;
        end = port;
    }
    if (end < text.size() && (text.at(end) == u'/' || text.at(end) == u'?' || text.at(end) == u'#'))
        end = trimTrailing(text, end, bodyEnd(text, end));
    const qsizetype length = end - start;
    return DetectedLink{start, length, QStringLiteral("http://") + text.mid(start, length).toString()};
}

} // namespace

QList<DetectedLink> LinkScanner::scan(QStringView text)
{
    QList<DetectedLink> links;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const QChar before = i > 0 ? text.at(i - 1) : QChar(u' ');
        if (!isAsciiAlnum(c) || isAsciiAlnum(before)) {
            ++i;
            continue;
        }
        // The scan stays linear: a scheme attempt looks a few dozen
        // characters ahead unless it finds a link, which is then consumed;
        // an address attempt reads only the word it starts.
        //
        // A scheme link may follow any sign or a letter of another script
        // ("_https://…", "会议https://…"). A bare address must start a word:
        // "bob@example.com" holds no "example.com" and "bücher.de" no "cher.de".
        std::optional<DetectedLink> link = schemeLink(text, i);
        if (!link && !isWordChar(before) && !(before.unicode() >= 0x80 && before.isLetterOrNumber()))
            link = addressLink(text, i);
        if (link) {
            links.append(*link);
            i = link->position + link->length;
            continue;
        }
        ++i;
    }
    return links;
}

} // namespace velmo
