/*
 * Turns a caught exception into a sentence for the user and shows it in a message box.
 * reportCurrentException rethrows the exception in flight to learn its type, ErrorText picks the
 * wording by that type, and report hands the result to the dialogs with an owner that shownOwner
 * finds. Both reporting methods are noexcept and swallow their own failures, while showError lets
 * an exception from the dialogs reach its caller.
 */
#include "ui/platform/ErrorHandler.h"

#include "ui/platform/PlatformDialogs.h"
#include "ui/text/Messages.h"

#include "refdata/Conversion.h"
#include "refdata/ReferenceTables.h"
#include "refdata/Utf8.h"
#include "savefile/SaveErrors.h"

#include <QDir>
#include <QWidget>

namespace ui {

namespace {

QString displayPath(const std::filesystem::path& path)
{
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

QString tableErrorText(const refdata::TableError& error)
{
    // arg() fills the lowest-numbered placeholder left, so the path must be the sentence's first
    // and the calls below must follow its numbering.
    const QString text = translated(savefile::TableFaultTextOf(error.fault())).arg(displayPath(error.path()));
    switch (error.fault()) {
    case refdata::TableFault::Missing:
    case refdata::TableFault::Unreadable:
        return text;
    case refdata::TableFault::EmptyLine:
    case refdata::TableFault::NotUtf8:
        return text.arg(error.line());
    case refdata::TableFault::BadId:
        return FillQuotedValue(text.arg(error.line()), error.text());
    case refdata::TableFault::TooFewFields:
        return text.arg(error.line()).arg(error.fieldCount()).arg(error.fieldsNeeded());
    case refdata::TableFault::TooLarge:
        return text.arg(error.fileSize());
    }
    return QString::fromUtf8(error.what());
}

} // namespace

QString FillQuotedValue(const QString& message, const std::string& utf8Value)
{
    const refdata::Utf8Head head = refdata::HeadOfUtf8(utf8Value, 64);
    const QString value = QString::fromUtf8(head.Head.data(), static_cast<qsizetype>(head.Head.size()));
    if (!head.Cut)
        return message.arg(value);
    // The value goes where a marker that no message holds was put, so that
    // the note can follow the quote after it in any language.
    const QString marker = QStringLiteral("\u0001\u0002");
    // For the message ID "%1" bad and a value cut to 64 UTF-16 units, the marker sits at 4; after
    // the replacement, at becomes 4 + 64 + 1 = 69, the closing quote, and the note goes in at 70.
    QString filled = message.arg(marker);
    qsizetype at = filled.indexOf(marker);
    if (at < 0)
        return message.arg(value + QStringLiteral("…"));
    filled.replace(at, marker.size(), value + QStringLiteral("…"));
    // size() counts UTF-16 units, as the index does; the 1 is the ellipsis.
    at += value.size() + 1;
    static const QString closingQuotes = QStringLiteral("”\"'」』");
    if (at < filled.size() && closingQuotes.contains(filled[at]))
        ++at;
    filled.insert(at, translated(savefile::QuotedLengthNote).arg(head.Characters));
    return filled;
}

QString ExplainedSaveError(const QString& message)
{
    if (const savefile::Translated* sentence = savefile::CoreErrorTextOf(message.toStdString()))
        return translated(*sentence) + QLatin1Char('\n') + message;
    return message;
}

QString ErrorText(const std::exception& error)
{
    // The casts need the original object, so errors must arrive by reference; a copy as
    // std::exception would match none of them.
    if (const auto* table = dynamic_cast<const refdata::TableError*>(&error))
        return tableErrorText(*table);
    if (const auto* number = dynamic_cast<const refdata::ConversionError*>(&error))
        return translated(NotANumberMessage).arg(QString::fromUtf8(number->text()));
    if (dynamic_cast<const savefile::SaveError*>(&error))
        return ExplainedSaveError(QString::fromUtf8(error.what()));
    return QString::fromUtf8(error.what());
}

QWidget* ErrorHandler::shownOwner(QWidget* owner) const
{
    // A null owner skips the walk and gives the main window, or null when none was set.
    for (QWidget* widget = owner; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->isVisible())
            return widget;
    }
    return m_mainWindow != nullptr ? m_mainWindow : owner;
}

void ErrorHandler::report(QWidget* owner, const QString& message) const noexcept
{
    try {
        m_dialogs.showMessage(shownOwner(owner), QString::fromUtf8(ApplicationTitle), QMessageBox::Critical, message);
    } catch (...) {
        // Nothing is left to tell the user with; the program goes on.
    }
}

void ErrorHandler::reportCurrentException(QWidget* owner) const noexcept
{
    try {
        QString text;
        try {
            // Rethrowing needs an exception being handled; without one, throw ends the program
            // through std::terminate.
            throw;
        } catch (const std::exception& error) {
            text = ErrorText(error);
        } catch (...) {
            text = translated(UnknownErrorMessage);
        }
        report(owner, text);
    } catch (...) {
        // Nothing is left to tell the user with; the program goes on.
    }
}

void ErrorHandler::showError(QWidget* owner, const QString& text) const
{
    m_dialogs.showMessage(shownOwner(owner), translated(ErrorTitle), QMessageBox::Critical, text);
}

} // namespace ui
