// The fixed geometry of the main window: every control of the window and its
// four pages with its object name, place, size, caption and input limit.
#include "ui/windows/MainForm.h"

#include "ui/document/AoYiListModel.h"
#include "ui/document/ItemTableModel.h"
#include "ui/platform/MakerInfo.h"
#include "ui/text/Messages.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/InputLimit.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/NameKeyFilter.h"
#include "ui/widgets/ReportList.h"

#include "savefile/FieldRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// The tab widget shows pages in the order of these calls, and the first page added is the one
// shown at start.
QWidget* addPage(QTabWidget* tabs, const char* name, const QString& caption, bool enabled)
{
    // The page has no parent yet; addTab hands it to the tab widget, which owns it from then on.
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    tabs->addTab(page, caption);
    // A disabled page can still be shown; its controls take no input.
    page->setEnabled(enabled);
    return page;
}

void makeReadOnly(QLineEdit* edit)
{
    edit->setReadOnly(true);
    QPalette palette = edit->palette();
    // Base is the colour behind the text. Taking the window's colour for it sets the box apart
    // from one that can be typed in; its text can still be selected and copied.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

} // namespace

// The pages must be added before their create functions run, because those use the TabSheet
// members as parents. Each control hangs below the window in Qt's object tree and is deleted with
// it.
void TForm1::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(CaptionPrefix));
    // With CustomizeWindowHint the title bar gets just the parts listed here, so there is no
    // maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Child controls inherit this font unless they set their own, so it also decides the width
    // that adjustSize finds for the link below.
    setFont(WindowFont());

    // The menu bar lies above the client area, as a platform's menu bar lies
    // outside a window's client area: the window is as much taller, and the
    // client area and every control's place in it stay as they are.
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFixedSize(467, 443);
    MenuBar1 = new QMenuBar(this);
    MenuBar1->setObjectName(QStringLiteral("MenuBar1"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(MenuBar1);
    frame->addWidget(ClientArea);
    // Holds the window at the layout's size hint, 443 pixels plus the height of the menu bar, so
    // the user cannot resize it.
    frame->setSizeConstraint(QLayout::SetFixedSize);

    GroupBox2 = makeGroupBox(ClientArea, "GroupBox2", tr("存档操作"), {8, 8, 451, 53});
    Button1 = makeButton(GroupBox2, "Button1", tr("载入存档"), {119, 17, 97, 25});
    Button2 = makeButton(GroupBox2, "Button2", tr("保存存档"), {247, 17, 97, 25});
    Button2->setEnabled(false);

    PageControl1 = new QTabWidget(ClientArea);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs reach from 67 down to 421, six pixels below the group box, which ends at 8 + 53 =
    // 61, and six above the link at 427.
    PageControl1->setGeometry(8, 67, 449, 354);
    TabSheet3 = addPage(PageControl1, "TabSheet3", tr(" 存档信息 "), true);
    TabSheet1 = addPage(PageControl1, "TabSheet1", tr(" 人物属性 "), false);
    TabSheet2 = addPage(PageControl1, "TabSheet2", tr(" 物品编辑 "), false);
    TabSheet4 = addPage(PageControl1, "TabSheet4", tr(" 奥义编辑 "), false);
    createSaveInfoPage();
    createCharacterPage();
    createItemsPage();
    createAoYiPage();

    // The maker's link, right-aligned at the window's edge so that a longer
    // name grows to the left instead of being cut.
    Label27 = new LinkLabel(MakerName() + QStringLiteral(" - ") + MakerUrl() + QStringLiteral("/"), ClientArea);
    Label27->setObjectName(QStringLiteral("Label27"));
    Label27->setCursor(Qt::PointingHandCursor);
    Label27->adjustSize();
    const int linkWidth = std::max(234, Label27->width());
    Label27->resize(linkWidth, Label27->height());
    // The right edge stays at 225 + 234 = 459. A link 234 wide starts at 225, and one 300 wide
    // starts at 159.
    placeLabel(Label27, 225 + 234 - linkWidth, 427);
}

void TForm1::createSaveInfoPage()
{
    Panel1 = new QLabel(translated(NothingLoadedCaption), TabSheet3);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(152, 32, 161, 122);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel1->setAlignment(Qt::AlignCenter);

    // The picture is stretched to the box, its proportions not kept.
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Read after the geometry and the frame style are set, as both decide the contents rectangle:
    // the one-pixel box frame leaves 159 by 120 of the 161 by 122, so the picture does not cover
    // the frame.
    Image1->setGeometry(Panel1->contentsRect());
    Image1->setScaledContents(true);

    // QT_TR_NOOP marks the text for the translation files but returns it unchanged, so the helper
    // receives the source text, together with the meta-object of the class it is filed under.
    makeLabel(TabSheet3, "Label24", staticMetaObject, QT_TR_NOOP("存档地点"), 91, 179);
    Edit23 = makeEdit(TabSheet3, "Edit23", {145, 176, 177, 20});
    makeReadOnly(Edit23);
    makeLabel(TabSheet3, "Label25", staticMetaObject, QT_TR_NOOP("存档日期"), 91, 216);
    Edit24 = makeEdit(TabSheet3, "Edit24", {145, 213, 177, 20});
    makeReadOnly(Edit24);
    makeLabel(TabSheet3, "Label26", staticMetaObject, QT_TR_NOOP("金钱"), 115, 254);
    Edit25 = makeEdit(TabSheet3, "Edit25", {145, 250, 177, 20});
    InputLimit::attach(Edit25, savefile::MoneyMaxDigits, true);
    // Read-only without makeReadOnly, so unlike the two boxes above it keeps the colour of an
    // input box.
    Edit25->setReadOnly(true);
}

void TForm1::createCharacterPage()
{
    QWidget* page = TabSheet1;
    makeLabel(page, "Label1", staticMetaObject, QT_TR_NOOP("人物"), 40, 24);
    ComboBox1 = makeDropDown(page, "ComboBox1", {72, 20, 193, 20});

    // Each entry names the member that is to hold its control, by a member pointer. The edit and
    // check box members it covers are set here, so nothing may use them before this loop has run.
    for (const CharacterField& field : characterFields()) {
        if (field.kind == CharacterField::Kind::Flag) {
            this->*field.check = makeCheckBox(page, field.name, tr(field.caption), field.place);
            // A check box carries its own caption, so it gets no label and no input limit.
            continue;
        }
        makeLabel(page, field.label, staticMetaObject, field.caption, field.captionAt.x(),
                  field.captionAt.y());
        QLineEdit* edit = makeEdit(page, field.name, field.place);
        InputLimit::attach(edit, field.limit, field.digitsOnly);
        this->*field.edit = edit;
    }
    NameKeyFilter::install(Edit1);

    // The array copies the pointers as they are now, so it has to follow the loop that creates the
    // controls.
    QWidget* const order[] = {ComboBox1, Edit1,  Edit2,     Edit3,     Edit4,  Edit5,  Edit6,  Edit7,
                              Edit8,     Edit9,  Edit10,    Edit11,    Edit12, Edit13, Edit14, Edit15,
                              Edit16,    Edit17, CheckBox1, CheckBox2, Edit18, Edit19, Edit20};
    // Links each control to the one before it, from front to back: 23 controls make 22 pairs, the
    // first being ComboBox1 and Edit1.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TForm1::createItemsPage()
{
    QWidget* page = TabSheet2;
    // The window is the model's parent and owns it, since a Qt view does not take ownership of the
    // model it shows.
    m_itemModel = new ItemTableModel(m_editor, m_itemIndex, this);
    ListView1 = new ReportList(page);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(20, 16, 405, 258);
    ListView1->setModel(m_itemModel);
    // The six columns take 380 of the 405 pixels, which leaves 25 for the frame and a vertical
    // scroll bar.
    ListView1->setColumnWidths({50, 110, 45, 45, 60, 70});
    ListView1->setGridLines(true);

    // From left to right the buttons are 4, 6, 5, each 125 wide with gaps of 15; the last ends at
    // 425, level with the list's right edge.
    Button4 = makeButton(page, "Button4", tr("编辑物品"), {20, 280, 125, 33});
    Button6 = makeButton(page, "Button6", tr("删除物品"), {160, 280, 125, 33});
    Button5 = makeButton(page, "Button5", tr("添加物品"), {300, 280, 125, 33});
    for (QPushButton* button : {Button4, Button5, Button6})
        button->setEnabled(false);
}

void TForm1::createAoYiPage()
{
    QWidget* page = TabSheet4;
    makeLabel(page, "Label22", staticMetaObject, QT_TR_NOOP("人物"), 121, 19);
    ComboBox2 = makeDropDown(page, "ComboBox2", {151, 16, 170, 20});

    m_aoYiModel = new AoYiListModel(m_editor, m_skillIndex, this);
    // The list shows this filter and not the model behind it, so a row number taken from the list
    // counts the filter's rows. The model has to exist first, as it is passed by reference.
    m_aoYiRows = new KnownAoYiFilter(m_editor, m_skillIndex, *m_aoYiModel, this);
    ListView2 = new ReportList(page);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setGeometry(20, 42, 405, 223);
    ListView2->setModel(m_aoYiRows);
    ListView2->setColumnWidths({50, 160, 160});
    ListView2->setGridLines(true);

    Button9 = makeButton(page, "Button9", tr("编辑奥义"), {20, 280, 125, 33});
    Button7 = makeButton(page, "Button7", tr("删除奥义"), {160, 280, 125, 33});
    Button8 = makeButton(page, "Button8", tr("添加奥义"), {300, 280, 125, 33});
    for (QPushButton* button : {Button9, Button7, Button8})
        button->setEnabled(false);
}

} // namespace ui
