#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace velmo {

// One link found in a text.
struct DetectedLink {
    qsizetype position = 0; // where the link starts in the scanned text
    qsizetype length = 0;   // how many characters of the text it covers
    // The link as a URL: the text as written, with "http://" put before a web
    // address written without a scheme and "mailto:" before an e-mail address.
    QString url;

    bool operator==(const DetectedLink &) const = default;
};

// Finds links in free text the way a desktop link detector does: scheme links
// ("https://…", "zoommtg://…", "mailto:…"), web addresses without a scheme
// ("www.example.com", "zoom.us/j/1") and e-mail addresses, in text order.
// A link ends at white space, quotes and angle brackets (so links inside HTML
// attributes and tags come out clean); sentence punctuation and unbalanced
// closing brackets at its end are left out.
//
// Calendar notes are outside input: the scan is one pass over the text with
// bounded look-ahead, linear in its length, without regular expressions.
class LinkScanner {
public:
    LinkScanner() = delete;

    static QList<DetectedLink> scan(QStringView text);
};

} // namespace velmo
