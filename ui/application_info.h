#pragma once

#include <QString>

// Fixed texts of the program. The web addresses are chosen at build time.
namespace ApplicationInfo {

inline const QString kTitle = QStringLiteral("Vocabra");
inline const QString kNameAndVersion = QStringLiteral("Vocabra 2.0.1");
inline const QString kProductPageUrl = QStringLiteral(VOCABRA_PRODUCT_PAGE_URL);
inline const QString kWebSite = QStringLiteral(VOCABRA_WEB_SITE);

} // namespace ApplicationInfo
