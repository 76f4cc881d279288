#include "core/catalogo/EdizioneCarte.h"

#include "core/catalogo/TabelleAttuali.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString Chiave = QStringLiteral("Carte/Politiche");
const QString ValoreAttuali = QStringLiteral("attuali");

} // namespace

QString NomeEdizione(EdizioneCarte e) {
    return e == EdizioneCarte::Attuale ? QStringLiteral("attuali")
                                       : QStringLiteral("come nel 2005");
}

QString DidascaliaConfini(EdizioneCarte e) {
    return QStringLiteral("Confini: ") +
           (e == EdizioneCarte::Attuale ? DataConfiniAttuali() : QStringLiteral("2005"));
}

QString AreaNelRegistro(const QString& area, EdizioneCarte e) {
    return e == EdizioneCarte::Attuale ? area + QStringLiteral(" (confini attuali)") : area;
}

QByteArray ScriviEdizioneCarte(EdizioneCarte e) {
    if (e == EdizioneCarte::Del2005)
        return {};
    return QByteArrayLiteral("[Carte]\nPolitiche=") + ValoreAttuali.toUtf8() + '\n';
}

EdizioneCarte LeggiEdizioneCarte(const QString& percorso) {
    if (percorso.isEmpty() || !QFileInfo(percorso).isFile())
        return EdizioneCarte::Del2005;
    const QSettings s(percorso, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return EdizioneCarte::Del2005;
    const QString v = s.value(Chiave).toString().trimmed();
    return v.compare(ValoreAttuali, Qt::CaseInsensitive) == 0 ? EdizioneCarte::Attuale
                                                              : EdizioneCarte::Del2005;
}
