// Tests of the decimal input field: comma and point, refused keys, empty input and the range,
// and the comma without group separator under a German locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/gui/zorvspinbox.h"
#include "platform/kovscript.h"
#include "window_fixture.h"

namespace {

class ZorvSpinBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_App();
        box = new ZORVSpinBox(nullptr);
        box->setRange(-100000.0, 100000.0);
        box->setDecimals(2);
    }
    void TearDown() override { delete box; }

    // Clears the field and types the text key by key, as a user would.
    QString type(const QString& keys)
    {
        box->findChild<QLineEdit*>()->clear();
        QTest::keyClicks(box->findChild<QLineEdit*>(), keys);
        return box->findChild<QLineEdit*>()->text();
    }

    ZORVSpinBox* box = nullptr;
};

TEST_F(ZorvSpinBoxTest, CommaAndPointBothGiveTheSameValue)
{
    const struct {
        const char* keys;
        double value;
    } cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {"-3", -3.0}, {"0,25", 0.25}, {",5", 0.5}};
    for (const auto& c : cases) {
        type(QString::fromLatin1(c.keys));
        box->interpretText();
        EXPECT_DOUBLE_EQ(box->value(), c.value) << c.keys;
    }
}

// No keystroke is dropped: what cannot be a number stays as typed until the
// edit ends, and then it is refused as a whole with a message quoting it; the
// field keeps its value. (Dropping keys turned "1e9" into 19.)
TEST_F(ZorvSpinBoxTest, KeepsEveryKeyAndRefusesTheWholeTextOnReturn)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    box->setField(NELU52_F_GAMMA);
    box->setFormRange(5.0, 80.0);
    const struct {
        const char* keys;
        double value; // after Return; 30 = refused
        const char* message;
    } cases[] = {
        {"1,2,", 30.0, "Die Eingabe „1,2,“ für γ ist keine Zahl"},
        {"1e9", 30.0, "Die Eingabe „1e9“ für γ ist keine Zahl"},
        {"4e1", 30.0, "Die Eingabe „4e1“ für γ ist keine Zahl"},
        {"+5", 30.0, "Die Eingabe „+5“ für γ ist keine Zahl"},
        {"1a2", 30.0, "Die Eingabe „1a2“ für γ ist keine Zahl"},
        {"-", 30.0, "Die Eingabe „-“ für γ ist keine Zahl"},
        {"0,123456789", 30.0, "Die Eingabe „0,123456789“ für γ ist keine Zahl mit höchstens 2 Nachkommastellen"},
        {"90", 30.0, "Der Wert 90 für γ liegt außerhalb des zulässigen Bereichs von 5,00 bis 80,00 °"},
        {"12,5", 12.5, nullptr},
        {"60", 60.0, nullptr},
    };
    for (const auto& c : cases) {
        box->setValue(30.0);
        Kov_Script_Reset();
        EXPECT_EQ(type(QString::fromLatin1(c.keys)), QString::fromLatin1(c.keys));
        // Nothing is taken while typing.
        EXPECT_DOUBLE_EQ(box->value(), 30.0) << c.keys;
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(box->value(), c.value) << c.keys;
        const QString log = QString::fromUtf8(Kov_Script_Log_Text());
        if (c.message)
            EXPECT_TRUE(log.contains(QString::fromUtf8(c.message))) << c.keys << log.toStdString();
        else
            EXPECT_TRUE(log.isEmpty()) << c.keys << log.toStdString();
    }
    Kov_Set_Ui_Mode(-1);
}

// An emptied field reads 0 but is never taken (nor raised to the minimum):
// the previous value stays, with the message.
TEST_F(ZorvSpinBoxTest, EmptyOrLoneMinusReadsZeroButIsNeverTaken)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    box->setRange(5.0, 80.0);
    EXPECT_DOUBLE_EQ(box->valueFromText(QString()), 0.0);
    EXPECT_DOUBLE_EQ(box->valueFromText("-"), 0.0);
    box->setValue(30.0);
    Kov_Script_Reset();
    box->findChild<QLineEdit*>()->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->findChild<QLineEdit*>()->text(), QString());
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(box->value(), 30.0);
    EXPECT_TRUE(QString::fromUtf8(Kov_Script_Log_Text()).contains(QString::fromUtf8("Die Eingabe „“ für γ")))
        << Kov_Script_Log_Text();
    Kov_Set_Ui_Mode(-1);
}

// Escape in a field where nothing was typed leaves the text and the cursor
// as they are: the next digit goes in at the cursor (it does not replace the
// value). Typed "5" after the second digit of b = 140 gives 1450, of
// γ = 45,00 455,00.
TEST_F(ZorvSpinBoxTest, EscapeWithNothingTypedLeavesTheCursorWhereItIs)
{
    WholeSpinBox whole;
    whole.setRange(0, 100000);
    whole.setValue(140);
    box->setValue(45.0);
    const struct {
        QAbstractSpinBox* field;
        const char* after;
    } cases[] = {{&whole, "1450"}, {box, "455,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        QLineEdit* text = c.field->findChild<QLineEdit*>();
        text->deselect();
        text->setCursorPosition(2);
        QTest::keyClick(c.field, Qt::Key_Escape);
        EXPECT_EQ(text->selectedText(), QString());
        QTest::keyClick(c.field, Qt::Key_5);
        EXPECT_EQ(text->text(), QString::fromLatin1(c.after));
    }
}

// A value of the input file outside the range, shown as stored, is taken
// back without a word when the user types it again unchanged, and stays the
// stored value (b = 5000 beside a range up to 1000, γ = 90 beside 5 to 80).
TEST_F(ZorvSpinBoxTest, AKeptValueRetypedUnchangedIsNotRefused)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    WholeSpinBox whole;
    whole.setField(NELU52_F_B);
    whole.setFormRange(50, 1000);
    whole.keepStored(5000.0);
    box->setField(NELU52_F_GAMMA);
    box->setFormRange(5.0, 80.0);
    box->keepStored(90.0);
    const struct {
        QAbstractSpinBox* field;
        const char* typed;
        double stored;
    } cases[] = {{&whole, "5000", 5000.0}, {box, "90", 90.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Kov_Script_Reset();
        QLineEdit* text = c.field->findChild<QLineEdit*>();
        ASSERT_EQ(text->text(), QString::fromLatin1(c.typed));
        text->selectAll();
        QTest::keyClick(c.field, Qt::Key_Delete);
        QTest::keyClicks(c.field, QString::fromLatin1(c.typed));
        QTest::keyClick(c.field, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(QString::fromUtf8(Kov_Script_Log_Text()).isEmpty()) << Kov_Script_Log_Text();
        EXPECT_EQ(text->text(), QString::fromLatin1(c.typed));
    }
    EXPECT_TRUE(whole.keepsStored());
    EXPECT_DOUBLE_EQ(whole.number(), 5000.0);
    EXPECT_TRUE(box->keepsStored());
    EXPECT_DOUBLE_EQ(box->number(), 90.0);
    Kov_Set_Ui_Mode(-1);
}

// A kept value given up for a value the program sets (the force import, "Max") shows that value,
// and the field asks for its own width again, also where the new value is the one the field held
// for the kept one (44,999999995 among two decimals holds 45,00).
TEST_F(ZorvSpinBoxTest, ANumberSetAfterAKeptOneShowsItselfAtTheFieldsWidth)
{
    box->setField(NELU52_F_GAMMA);
    box->setFormRange(5.0, 80.0);
    const QSize own = box->sizeHint();
    const struct {
        double kept, set;
        bool emptied; // the user deleted the kept text before
        const char* shown;
    } cases[] = {{44.999999995, 45.0, false, "45,00"},
                 {44.999999995, 30.5, false, "30,50"},
                 {12345678.25, 80.0, false, "80,00"},
                 {44.999999995, 45.0, true, "45,00"},
                 {12345678.25, 30.5, true, "30,50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        box->keepStored(c.kept);
        ASSERT_EQ(box->findChild<QLineEdit*>()->text(), Nelu52_Shown_Stored(c.kept));
        if (c.emptied) {
            box->findChild<QLineEdit*>()->selectAll();
            QTest::keyClick(box->findChild<QLineEdit*>(), Qt::Key_Delete);
            ASSERT_TRUE(box->findChild<QLineEdit*>()->text().isEmpty());
        }
        box->setNumber(c.set);
        EXPECT_FALSE(box->keepsStored());
        EXPECT_EQ(box->number(), c.set);
        EXPECT_EQ(box->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(box->sizeHint(), own);
    }
}

TEST_F(ZorvSpinBoxTest, ShowsACommaAndNoGroupSeparatorUnderTheGermanLocale)
{
    box->setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(box->textFromValue(1234.5), QString("1234,50"));
    box->setValue(1234.5);
    EXPECT_EQ(box->findChild<QLineEdit*>()->text(), QString("1234,50"));
    box->setDecimals(3);
    EXPECT_EQ(box->textFromValue(-0.6), QString("-0,600"));
}

} // namespace
