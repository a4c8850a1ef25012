/*
 * Draws each listed symbol into its own cell of one sheet, measures the outline against its box,
 * and saves the sheet for a person to look at. The icon made from a symbol is checked for its two
 * sizes.
 */
#include "AppTestSupport.h"
#include "SymbolIcons.h"

#include <QPainter>

using namespace velmo;

TEST(SymbolIcons, EverySymbolFillsItsBoxAndNoMore)
{
    const QList<AppSymbol> symbols = {AppSymbol::gearshape,        AppSymbol::plus,
                                      AppSymbol::xmark,            AppSymbol::playFill,
                                      AppSymbol::trash,            AppSymbol::cupAndSaucerFill,
                                      AppSymbol::arrowTriangle2Circlepath, AppSymbol::bellBadgeFill,
                                      AppSymbol::arrowDownCircleFill};
    QImage sheet(48 * symbols.size(), 48, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (qsizetype i = 0; i < symbols.size(); ++i) {
        // Cells are 48 pixels wide with a margin of 4, so the second symbol's box runs from x = 52
        // to 92.
        const QRectF box(48.0 * i + 4, 4, 40, 40);
        const QPainterPath path = appSymbolPath(symbols[i], box);
        EXPECT_FALSE(path.isEmpty()) << i;
        const QRectF bounds = path.boundingRect();
        // Half a pixel of overshoot is allowed on each side.
        EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(bounds)) << i;
        // The bounding box must cover more than 480 of the 1600 square pixels.
        EXPECT_GT(bounds.width() * bounds.height(), 0.3 * 40 * 40) << i;
        drawAppSymbol(painter, symbols[i], box, QColor(40, 40, 48));
    }
    painter.end();
    QDir().mkpath(QStringLiteral(VELMO_BINARY_DIR "/test-artifacts"));
    sheet.save(QStringLiteral(VELMO_BINARY_DIR "/test-artifacts/symbols.png"));

    const QIcon icon = appSymbolIcon(AppSymbol::plus, Qt::black, 12);
    EXPECT_EQ(icon.availableSizes().size(), 2) << "sharp at 1x and 2x";
}
