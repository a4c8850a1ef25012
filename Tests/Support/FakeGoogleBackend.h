/*
 * Plays the Google sync backend from plain public fields: tests fill in accounts, events and
 * failures, run the coordinator, then read back the recorded calls. Fetching meetings lists the
 * calendars first unless the caller passes them in, then reads each wanted calendar. Failures of
 * single accounts or calendars come back as entries in the result, while sign-in and sign-out
 * throw. Gates can hold a listing or a sign-in midway to test what happens in between.
 */
#pragma once

#include "Gate.h"

#include "Calendar/GoogleAuthError.h"
#include "Models/CalendarModels.h"
#include "Models/Meeting.h"
#include "Models/TokenStoreError.h"
#include "Services/GoogleSyncBackend.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace velmo::test {

// The id joins provider, account and calendar: account "acc" with calendar "work" gives
// "google:acc:work". The same calendar in two accounts thus has two ids but one
// providerCalendarID.
inline CalendarDescriptor googleCalendar(const QString &account, const QString &calendarID, bool primary = false)
{
    CalendarDescriptor c;
    c.id = QStringLiteral("google:%1:%2").arg(account, calendarID);
    c.provider = CalendarProviderKind::google;
    c.providerCalendarID = calendarID;
    c.title = calendarID;
    c.accountName = account;
    c.accountID = account;
    c.isPrimary = primary;
    c.colorHex = QStringLiteral("#33B679");
    return c;
}

// Google as the coordinator sees it, scripted per account and per calendar.
// Events are given per Google calendar identifier and carry the rule asked for.
class FakeGoogleBackend final : public GoogleSyncBackend {
public:
    struct Account {
        GoogleAccountInfo info;
        QList<CalendarDescriptor> calendars;
    };

    QList<GoogleAccountInfo> connectedAccounts() const override
    {
        QList<GoogleAccountInfo> infos;
        for (const auto &account : accounts)
            infos.append(account.info);
        return infos;
    }

    QCoro::Task<GoogleCalendarsResult> fetchCalendarsWithErrors() override
    {
        ++listings;
        // The hook runs before the gate and the accounts are read after it, so a change made to
        // them by the hook or during the wait shows up in this listing.
        if (duringListing)
            duringListing();
        if (listingGate)
            co_await listingGate->wait();
        GoogleCalendarsResult result;
        for (const auto &account : accounts) {
            // A failing account adds an error and none of its calendars; the other accounts still
            // deliver theirs.
            if (listingFailures.contains(account.info.id))
                result.errors.append(entry(account.info, listingFailures.value(account.info.id)));
            else
                result.calendars += account.calendars;
        }
        co_return result;
    }

    QCoro::Task<GoogleMeetingsResult> fetchMeetingsWithErrors(
        QDateTime from, QDateTime to, QSet<QString> calendarIDs, ReminderRule reminderRule, bool skipAllDay,
        std::optional<QList<CalendarDescriptor>> prefetchedCalendars) override
    {
        // Recorded before the early return, so a fetch without accounts leaves its window too.
        windows.append({from, to});
        lastSkipAllDay = skipAllDay;
        GoogleMeetingsResult result;
        if (accounts.isEmpty())
            co_return result;
        // Passing calendars in, even an empty list, avoids the listing, so neither the listings
        // count nor the listing gate comes into play. Otherwise the listing's errors are carried
        // into this result.
        if (!prefetchedCalendars) {
            const auto listed = co_await fetchCalendarsWithErrors();
            prefetchedCalendars = listed.calendars;
            result.errors = listed.errors;
        }
        for (const auto &calendar : *prefetchedCalendars) {
            // A calendar can be asked for by its full id or by the form without an account.
            // "google:acc:work" is matched by itself and by "google:work", and the latter picks
            // "work" in every account that has it.
            if (!calendarIDs.contains(calendar.id) &&
                !calendarIDs.contains(QStringLiteral("google:") + calendar.providerCalendarID))
                continue;
            // Noted before the failure check, so a read that fails is counted as well.
            eventReads.append(calendar.id);
            if (eventFailures.contains(calendar.id)) {
                result.errors.append(entry(accountFor(calendar), eventFailures.value(calendar.id)));
                continue;
            }
            // Events are looked up by the provider's calendar identifier, but failures by
            // descriptor id, so one account's copy can fail while another's succeeds. The window
            // and skipAllDay are recorded but do not filter. Each meeting is a copy, so setting
            // the rule leaves the scripted one unchanged.
            for (Meeting meeting : events.value(calendar.providerCalendarID)) {
                meeting.reminderRule = reminderRule;
                result.meetings.append(meeting);
            }
        }
        co_return result;
    }

    QCoro::Task<void> signIn(QString clientID, QString clientSecret) override
    {
        // The attempt is recorded as given, before the gate and before anything can throw. A
        // scripted failure comes ahead of the check for a blank client ID.
        signIns.append({clientID, clientSecret});
        if (signInGate)
            co_await signInGate->wait();
        if (signInFailure)
            throw *signInFailure;
        if (clientID.trimmed().isEmpty())
            throw GoogleAuthError::missingClientID();
        if (nextSignIn)
            accounts.append(*nextSignIn);
    }

    void signOut(std::optional<QString> accountID) override
    {
        signOuts.append(accountID);
        // Thrown before any account is removed, so a failed sign-out leaves the list as it was.
        if (signOutFailure)
            throw TokenStoreError::unhandledStatus(3, *signOutFailure);
        if (!accountID) {
            accounts.clear();
            return;
        }
        accounts.erase(std::remove_if(accounts.begin(), accounts.end(),
                                      [&](const Account &a) { return a.info.id == *accountID; }),
                       accounts.end());
    }

    // The address serves as the account id too. The returned reference points into the list and
    // holds only until accounts is next changed.
    Account &addAccount(const QString &email, const QStringList &calendarIDs, const QString &primary = {})
    {
        Account account{{email, email}, {}};
        for (const QString &id : calendarIDs)
            account.calendars.append(googleCalendar(email, id, id == primary));
        accounts.append(account);
        return accounts.last();
    }

    static GoogleCalendarErrorEntry entry(const GoogleAccountInfo &account, const QString &message)
    {
        return {account, std::make_exception_ptr(GoogleAuthError::apiError(500, message))};
    }

    GoogleAccountInfo accountFor(const CalendarDescriptor &calendar) const
    {
        for (const auto &account : accounts) {
            if (account.info.id == calendar.accountID)
                return account.info;
        }
        return {calendar.accountID.value_or(QStringLiteral("default")), QStringLiteral("Google Account")};
    }

    QList<Account> accounts;
    QHash<QString, QList<Meeting>> events;
    QHash<QString, QString> listingFailures; // by account
    QHash<QString, QString> eventFailures;   // by descriptor id
    std::optional<GoogleAuthError> signInFailure;
    std::optional<Account> nextSignIn;
    std::optional<QString> signOutFailure;
    // Not owned: a gate must outlive every call waiting on it.
    Gate *listingGate = nullptr;
    std::function<void()> duringListing;
    Gate *signInGate = nullptr;

    int listings = 0;
    QStringList eventReads;
    QList<std::pair<QDateTime, QDateTime>> windows;
    bool lastSkipAllDay = false;
    QList<std::pair<QString, QString>> signIns;
    QList<std::optional<QString>> signOuts;
};

} // namespace velmo::test
