#include "credentials.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kService = u"Brisko web publishing"_s;
constexpr int kTimeoutMs = 10000;

// Runs a job to its end; a store that never answers counts as no store.
Credentials::Result run(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    timeout.start(kTimeoutMs);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (timedOut)
        return Credentials::Result::NoStore;
    switch (job.error()) {
    case QKeychain::NoError:
        return Credentials::Result::Ok;
    case QKeychain::EntryNotFound:
        return Credentials::Result::NotFound;
    default:
        return Credentials::Result::NoStore;
    }
}

} // namespace

namespace Credentials {

Result read(const QString &key, QString *secret)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    const Result r = run(job);
    *secret = r == Result::Ok ? job.textData() : QString();
    return r;
}

Result write(const QString &key, const QString &secret)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(secret);
    return run(job);
}

Result remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    return run(job);
}

} // namespace Credentials

bool KeyFileIsEncrypted(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1'000'000)
        return false;
    const QByteArray text = file.readAll();
    if (text.contains("ENCRYPTED")) // PEM: "Proc-Type: 4,ENCRYPTED" or "BEGIN ENCRYPTED PRIVATE KEY"
        return true;
    constexpr QByteArrayView kBegin = "-----BEGIN OPENSSH PRIVATE KEY-----";
    const qsizetype begin = text.indexOf(kBegin);
    const qsizetype end = text.indexOf("-----END", begin + 1);
    if (begin < 0 || end < 0)
        return false;
    // "openssh-key-v1", a zero byte, then the cipher's name as a 32-bit length and its bytes.
    const QByteArray blob = QByteArray::fromBase64(text.mid(begin + kBegin.size(), end - begin - kBegin.size()));
    constexpr QByteArrayView kMagic("openssh-key-v1\0", 15);
    if (!blob.startsWith(kMagic) || blob.size() < kMagic.size() + 4)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(blob.constData()) + kMagic.size();
    const quint32 length = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
    return blob.mid(kMagic.size() + 4, qsizetype(qMin<quint32>(length, 64))) != "none";
}
