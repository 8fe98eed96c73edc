/*
 * Builds the four pages and passes the window's requests on to them. The pages start disabled
 * except for save information; showDocument fills them from the document in force and only then
 * enables them. Later calls bring one page to the front and let it select the member, row or field
 * in question. showWarningPlace reuses showRevisited for the two pages with lists, so both ways of
 * reaching a row behave alike.
 */
#include "ui/windows/PageTabs.h"

#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/PageKeys.h"
#include "ui/windows/AoYiPage.h"
#include "ui/windows/CharacterPage.h"
#include "ui/windows/ItemSearchBar.h"
#include "ui/windows/ItemsPage.h"
#include "ui/windows/SaveInfoPage.h"

#include <QApplication>
#include <QLineEdit>

#include <initializer_list>

namespace ui {

PageTabs::PageTabs(const DialogContext& context, QWidget* window, QWidget* parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl1"));
    // A disabled page can still be shown; its controls take no input.
    addTab(TabSheet3 = new SaveInfoPage(context, this), WithMnemonic(tr(" 存档信息 "), '1'));
    addTab(TabSheet1 = new CharacterPage(context, this), WithMnemonic(tr(" 人物属性 "), '2'));
    addTab(TabSheet2 = new ItemsPage(context, this), WithMnemonic(tr(" 物品编辑 "), '3'));
    addTab(TabSheet4 = new AoYiPage(context, this), WithMnemonic(tr(" 奥义编辑 "), '4'));
    PageKeys::install(this, window);
    for (QWidget* page : std::initializer_list<QWidget*>{TabSheet1, TabSheet2, TabSheet4})
        page->setEnabled(false);
    // The inventory's search, at the free end of the row of tabs.
    TabSheet2->searchBar()->placeInCornerOf(this, TabSheet2);
}

void PageTabs::growWith(Growth& growth)
{
    TabSheet3->growWith(growth);
    TabSheet1->growWith(growth);
    TabSheet2->growWith(growth);
    TabSheet4->growWith(growth);
}

// The items page and the AoYi page share this one dialog.
void PageTabs::setItemDialog(TForm2* dialog)
{
    TabSheet2->setItemDialog(dialog);
    TabSheet4->setItemDialog(dialog);
}

void PageTabs::setAoYiDialog(TForm3* dialog)
{
    TabSheet4->setAoYiDialog(dialog);
}

void PageTabs::showDocument()
{
    // Both selectors are filled before the change handlers are called directly, so that the
    // handlers find the new save's members to choose from.
    TabSheet1->fillMemberSelector();
    TabSheet4->fillMemberSelector();
    TabSheet1->ComboBox1Change();
    TabSheet4->ComboBox2Change();
    // A missing or unreadable thumbnail is reported, and the load goes on:
    // every page then shows the save that is in force.
    TabSheet3->showThumbnail();
    TabSheet3->showSaveInformation();
    TabSheet2->enableItemAdd();
    TabSheet4->enableAoYiAdd();

    // Comes after the filling: on the save-information page this sets SaveLoaded, without which
    // Edit25Change writes nothing to the document.
    TabSheet3->documentShown();
    TabSheet1->documentShown();
    for (QWidget* page : std::initializer_list<QWidget*>{TabSheet1, TabSheet2, TabSheet4})
        page->setEnabled(true);
    setCurrentWidget(TabSheet3);
    TabSheet2->selectFirstItemRow();
}

void PageTabs::showDocumentValues()
{
    // A box left empty writes nothing, so the document may hold another
    // value than the box shows.
    TabSheet1->ComboBox1Change();
    TabSheet3->showMoney();
    // The cast gives null when nothing has the focus or when the focused widget is no line edit,
    // and then no text is selected.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        edit->selectAll();
}

void PageTabs::warnAboutName(int member, const QString& text)
{
    setCurrentWidget(TabSheet1);
    TabSheet1->warnAboutName(member, text);
}

void PageTabs::showRevisited(const EditPlace& place)
{
    // Each page reads only the parts of place that it needs: Items takes the row, Character the
    // member, AoYi both.
    switch (place.page) {
    case EditPlace::Page::SaveInformation:
        setCurrentWidget(TabSheet3);
        break;
    case EditPlace::Page::Character:
        setCurrentWidget(TabSheet1);
        TabSheet1->showMember(place.member);
        break;
    case EditPlace::Page::Items:
        setCurrentWidget(TabSheet2);
        TabSheet2->selectRow(place.row);
        break;
    case EditPlace::Page::AoYi:
        setCurrentWidget(TabSheet4);
        TabSheet4->showRecord(place.member, place.row);
        break;
    }
}

void PageTabs::showWarningPlace(const savefile::WarningPlace& place)
{
    using Page = savefile::WarningPlace::Page;
    switch (place.Where) {
    case Page::Character:
        setCurrentWidget(TabSheet1);
        TabSheet1->focusField(place.Member, place.Field);
        break;
    case Page::Items:
        // The -1 only fills the member's position, which the Items case does not read.
        showRevisited({EditPlace::Page::Items, -1, place.Row});
        // The list is found by its object name, so this text must match the name that the page
        // gives it.
        TabSheet2->findChild<QWidget*>(QStringLiteral("ListView1"))->setFocus(Qt::OtherFocusReason);
        break;
    case Page::AoYi:
        showRevisited({EditPlace::Page::AoYi, place.Member, place.Row});
        TabSheet4->findChild<QWidget*>(QStringLiteral("ListView2"))->setFocus(Qt::OtherFocusReason);
        break;
    }
}

} // namespace ui
