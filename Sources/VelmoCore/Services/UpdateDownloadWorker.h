#pragma once

#include "Platform/Sha256.h"
#include "Services/UpdateDownload.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <exception>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace velmo {

// The part of an UpdateDownload that lives on the download's thread, with
// the network session, the reply, the file being written and the hasher.
// It reports to `receiver` on the thread of `context`, and only while
// `context` lives: the thinned progress, then once the outcome.
class UpdateDownloadWorker final : public QObject {
public:
    // `context` must outlive this worker's thread.
    UpdateDownloadWorker(QUrl url, QString destination, QObject *context, UpdateDownloadReceiver *receiver);
    ~UpdateDownloadWorker() override;

    // On the worker's thread.
    void start();

private:
    bool statusAccepted();
    void readAvailable();
    void complete();
    void report(double fraction);
    void failWith(std::exception_ptr failure);

    QUrl m_url;
    QString m_destination;
    QObject *m_context;
    UpdateDownloadReceiver *m_receiver;
    QNetworkAccessManager *m_session = nullptr;
    QNetworkReply *m_reply = nullptr;
    QFile *m_file = nullptr;
    Sha256 m_hasher;
    DownloadProgressThinner m_thinner;
    QByteArray m_chunk;
    qint64 m_written = 0;
    qint64 m_expected = -1;
    bool m_statusChecked = false;
    bool m_done = false;
};

} // namespace velmo
