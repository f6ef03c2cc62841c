// Reading an OLE2 compound file held in memory: the list of its top-level streams and the
// bytes of the workbook stream. A thin adapter over libgsf; its types stay in the .cpp.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class CfbCteni {
public:
    // Opens the compound file in `data` (which must outlive this object). `cesta` only
    // fills the messages. Raises Chyba "The file "%s" is invalid" when the bytes are no
    // compound file.
    CfbCteni(const QByteArray &data, const QString &cesta);
    ~CfbCteni();
    CfbCteni(const CfbCteni &) = delete;
    CfbCteni &operator=(const CfbCteni &) = delete;

    // Names of the top-level streams (storages left out), in directory order.
    QStringList proudy() const;
    // The whole top-level stream named "Workbook" in any letter case. Raises "The file
    // "%s" is invalid" when there is none, and "Error reading Excel records. File invalid"
    // when the stream cannot be read whole.
    QByteArray workbook() const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};
