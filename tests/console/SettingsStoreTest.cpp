/*
 * Tests a settings store that loads the main window's stored controls from a JSON file and saves
 * them back. Each test builds a fresh Window and writes or lays out the settings path under a
 * temporary folder. It then calls LeRegistro to load and GravaRegistro to save, through a
 * SettingsStore the fixture builds over the window's form, its MostraAviso flag and that path. The
 * checks cover the controls, the file's settings or bytes, the flag, and the message boxes, which
 * a handler installed in SetUp records and answers instead of showing. Failing writes come from a
 * writer that reports ENOSPC; one test reruns itself on a small tmpfs it fills for real.
 */
#include "console/SettingsStore.h"
#include "console/FieldCorrections.h"
#include "console/TForm1.h"
#include "core/SettingsValues.h"
#include "link/ControllerLink.h"
#include "link/MessageBoxes.h"
#include "support/FifoWatchdog.h"
#include "support/TestInNamespace.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace fendrik;

namespace {

// The main window with its design values; nothing in these tests shows it or sends.
struct Window {
    // Each Window makes its own form, so its controls start at the form's design values; tests
    // that loop over rows make a new Window per row to start clean.
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    // A reference to the flag inside the form's link, so tests read and set that very flag rather
    // than a copy.
    bool& MostraAviso = form->link()->MostraAviso;

    // findChild gives nullptr when no QLineEdit has that name, and callers dereference the result,
    // so the name must be a line edit's.
    QLineEdit* edit(const char* name) const { return form->findChild<QLineEdit*>(name); }
    QCheckBox* box(const char* name) const { return form->findChild<QCheckBox*>(name); }
    // Combo boxes are tried first because their text is read through currentText; any other name
    // falls through to a line edit and is dereferenced.
    QString text(const char* name) const {
        if (auto* combo = form->findChild<QComboBox*>(name))
            return combo->currentText();
        return edit(name)->text();
    }
    // FindSetting's result is dereferenced, so the setting must be declared; its first four
    // control names are taken as the address's octet fields, in order.
    void setAddress(const char* setting, const std::array<QString, 4>& octets) const {
        for (int i = 0; i < 4; ++i)
            edit(FindSetting(setting)->controls[i])->setText(octets[i]);
    }
    // Gives the four octet texts in declaration order, e.g. {"10", "11", "12", "13"} after a load
    // of "0A0B0C0D".
    QStringList address(const char* setting) const {
        QStringList octets;
        for (const char* name : FindSetting(setting)->controls)
            octets << edit(name)->text();
        return octets;
    }
    // Every stored control's text or state, to compare a whole window.
    QStringList snapshot() const {
        // Entries come out in the order Settings() declares them, so two snapshots compare equal
        // only when every control matches.
        QStringList all;
        // Null control names are skipped; a check box is recorded as 0 or 1 (e.g. "CheckBox12=1"),
        // any other control as its text.
        for (const SettingDecl& decl : Settings())
            for (const char* name : decl.controls)
                if (name)
                    all << QStringLiteral("%1=%2").arg(
                        name, box(name) ? QString::number(box(name)->isChecked()) : text(name));
        return all;
    }
};

// Every test gets a fresh temporary folder and a fresh list of boxes, and leaves the message box
// handler as it found it.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Each requested box is recorded and answered OK, so no dialog waits for a user; the handler
    // that was installed before is kept for TearDown.
    void SetUp() override {
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes << request;
            return kResultOk;
        });
    }
    // Puts back the earlier handler, so the next test does not report into this fixture's list.
    void TearDown() override { SetMessageBoxHandler(previous); }

    // Makes a new store on each call. Tests that need one store's state to last from load to save,
    // such as a swapped file writer or a file left alone, keep the store in a variable instead.
    SettingsStore store(Window& window) const {
        return SettingsStore(window.form.get(), window.MostraAviso, path);
    }
    void writeFile(const QJsonObject& settings) const {
        QString error;
        ASSERT_TRUE(WriteSettingsFile(path, settings, &error));
    }
    // Compares only the parsed settings, not the bytes; tests that need the very bytes read them
    // with Bytes.
    QJsonObject readFile() const { return ReadSettingsFile(path).settings; }
    // The defaults (or other settings) with some values replaced or (given undefined) removed.
    static QJsonObject Stored(std::initializer_list<std::pair<const char*, QJsonValue>> changes,
                              QJsonObject settings = DefaultSettings()) {
        // The settings arrive by value, so the defaults are copied before the edit. An undefined
        // value removes the key: Stored({{"MsgInic", QJsonValue::Undefined}}) is the defaults
        // without MsgInic.
        for (const auto& [name, value] : changes) {
            if (value.isUndefined())
                settings.remove(name);
            else
                settings.insert(name, value);
        }
        return settings;
    }

    // Removed with the fixture, taking every file a test made under it.
    QTemporaryDir dir;
    // The Quorin folder is not made here; the first-run test shows the load making it, and other
    // tests make or remove it themselves.
    QString path = dir.path() + "/Quorin/IPFendrik_v16.json";
    // Every box requested during the test, in order; most tests expect it to stay empty.
    QList<MessageBoxRequest> boxes;
    MessageBoxHandler previous;
};

// Values unlike the defaults, so that a load shows in every control.
QJsonObject OperatorSettings() {
    // Starts from the defaults, so any key the loop does not set still holds its default value.
    QJsonObject settings = DefaultSettings();
    for (const SettingDecl& decl : Settings()) {
        const QString name = decl.name;
        if (decl.kind == SettingKind::Address)
            settings.insert(name, "0A0B0C0D");
        else if (decl.kind == SettingKind::Integer)
            settings.insert(name, 0);
        else
            settings.insert(name, QString::fromUtf8(decl.defaultText) + "9");
    }
    // The two ports and the delay are texts, but the loop's default-plus-"9" values are replaced
    // here with plain numbers that the checks name.
    settings.insert("Porta_Local", "2600");
    settings.insert("Delay", "250");
    return settings;
}

} // namespace

// With no file at all, the load writes the defaults and touches no control.
TEST_F(SettingsStoreTest, FirstRunCreatesTheDefaultsAndKeepsTheDesignValues) {
    Window window;
    // Taken before the load, so that any control the load changed would show in the comparison.
    const QStringList design = window.snapshot();
    store(window).LeRegistro();

    // A missing file is no failure: no box is asked for, and the file then holds exactly the
    // defaults.
    EXPECT_EQ(readFile(), DefaultSettings());
    EXPECT_EQ(window.snapshot(), design);
    EXPECT_TRUE(window.MostraAviso);
    EXPECT_TRUE(boxes.isEmpty());

    // The defaults are the window's design values: saving them changes nothing.
    store(window).GravaRegistro();
    EXPECT_EQ(readFile(), DefaultSettings());
}

// A round trip keeps every key of the file, unknown ones included, except that box values are
// written back as 1.
TEST_F(SettingsStoreTest, LoadThenSaveKeepsTheFileButWritesCheckedBoxesAsOne) {
    QJsonObject stored = OperatorSettings();
    // Any nonzero integer checks a box, as 5 and -1 show; 1 is already what the save writes, so
    // only the other two keys differ in the expected file.
    stored.insert("chkbox_Gateway", 5);
    stored.insert("chkbox_DataHora", -1);
    stored.insert("chkbox_Mascara", 1);
    stored.insert("MsgInic", "a message longer than eleven");
    // A key no setting declares; the final comparison shows the save keeps it.
    stored.insert("SomethingElse", "kept");
    writeFile(stored);

    Window window;
    store(window).LeRegistro();
    EXPECT_EQ(window.text("Edit30"), "2600");
    EXPECT_EQ(window.text("ComboBox9"), "250");
    // The message is longer than its field's 11-character limit and still loads whole.
    EXPECT_EQ(window.text("Edit28"), "a message longer than eleven");
    EXPECT_EQ(window.address("IP_Filtro_5"), QStringList({"10", "11", "12", "13"}));
    EXPECT_TRUE(window.box("CheckBox16")->isChecked());
    EXPECT_FALSE(window.box("CheckBox13")->isChecked());
    // OperatorSettings sets every integer setting to 0, the start-up switch among them, so the
    // flag comes out false.
    EXPECT_FALSE(window.MostraAviso);

    store(window).GravaRegistro();
    QJsonObject expected = stored;
    expected.insert("chkbox_Gateway", 1);
    expected.insert("chkbox_DataHora", 1);
    EXPECT_EQ(readFile(), expected);
    EXPECT_TRUE(boxes.isEmpty());
}

// Stored texts longer than their fields' limits, loaded into a window.
struct LongerStoredText {
    // The key in the file.
    const char* setting;
    // The control the key loads into; for a combo box, its line edit is the one tested.
    const char* control;
    // Longer than limit in every row, e.g. "123456" for a 4-character delay.
    const char* stored;
    // The field's own maximum length, which typing and pasting still keep.
    int limit;
};
// Each row's stored text is one to seventeen characters longer than its limit, so a single
// backspace never brings it down to the limit.
const LongerStoredText kLongerStoredTexts[] = {
    {"Delay", "ComboBox9", "123456", 4},
    {"MsgInic", "Edit28", "a message longer than eleven", 11},
    {"Porta_Servidor", "Edit20", "1234567", 5},
};

// Only the three texts of the table differ from the defaults, so the load runs to the end.
QJsonObject WithLongerStoredTexts() {
    QJsonObject stored = DefaultSettings();
    for (const auto& row : kLongerStoredTexts)
        stored.insert(row.setting, row.stored);
    return stored;
}

// A combo box's line edit is nullptr when the combo is not editable; ForEachLongerStoredText
// asserts against that before using it.
QLineEdit* LineEditOf(const Window& window, const char* control) {
    if (auto* combo = window.form->findChild<QComboBox*>(control))
        return combo->lineEdit();
    return window.edit(control);
}

// Runs `check` on each field that holds one of the longer stored texts, with the text whole.
template <typename Check> void ForEachLongerStoredText(const Window& window, Check check) {
    for (const auto& row : kLongerStoredTexts) {
        SCOPED_TRACE(row.control);
        QLineEdit* edit = LineEditOf(window, row.control);
        ASSERT_NE(edit, nullptr);
        // fromLatin1 is enough because the stored texts are plain ASCII literals.
        check(row, QString::fromLatin1(row.stored), edit);
    }
}

// A stored text longer than its field loads whole, but typing keeps to the field's own limit:
// it cannot add to the longer text, and a text typed afresh stops at the limit.
TEST_F(SettingsStoreTest, LongerStoredTextsLoadWholeWhileTypingKeepsTheFieldsLimit) {
    // Each row runs a chain of edits on the same field, so every step depends on the text the step
    // before left.
    writeFile(WithLongerStoredTexts());
    Window window;
    store(window).LeRegistro();

    ForEachLongerStoredText(
        window, [&](const LongerStoredText& row, const QString& whole, QLineEdit* edit) {
            EXPECT_EQ(window.text(row.control), whole);

            // Moves the cursor to the end without selecting, so the next key would append.
            edit->end(false);
            // Delay holds "123456" against a limit of 4, so the appended 9 is refused and the text
            // stays whole.
            QTest::keyClicks(edit, "9");
            EXPECT_EQ(edit->text(), whole);
            // Shorter is allowed; growing again while above the limit is not.
            QTest::keyClick(edit, Qt::Key_Backspace);
            // After the backspace, Delay holds "12345", still one over the limit, so the 9 is
            // refused again.
            QTest::keyClicks(edit, "9");
            EXPECT_EQ(edit->text(), whole.chopped(1));
            // At the start as at the end: no insertion is taken while the text is above the limit.
            edit->home(false);
            QTest::keyClicks(edit, "9");
            EXPECT_EQ(edit->text(), whole.chopped(1));
            // Nor may it be typed over at the same length; pasted over, it takes what fits.
            edit->setSelection(0, 1);
            // Typing over one selected character would keep the length the same, and it is refused
            // as well.
            QTest::keyClicks(edit, "7");
            EXPECT_EQ(edit->text(), whole.chopped(1));
            edit->selectAll();
            // Pastes one character fewer than the whole text over all of it, and only the limit's
            // worth remains: four 7s for Delay.
            edit->insert(QString(whole.size() - 1, u'7'));
            EXPECT_EQ(edit->text(), QString(row.limit, u'7'));

            edit->selectAll();
            QTest::keyClicks(edit, "98765432109876543210");
            // Once the field holds no more than its limit, fresh typing fills it to the limit,
            // e.g. "98765" in Edit20.
            EXPECT_EQ(edit->text(), QString("98765432109876543210").left(row.limit));
        });
    EXPECT_TRUE(boxes.isEmpty());
}

// A key that cannot go in leaves the field as a full field leaves it: the text does not change,
// so no change handler runs, and what was typed before can still be undone.
TEST_F(SettingsStoreTest, AKeyRefusedOverALongerStoredTextRaisesNoChange) {
    // Loads the same longer texts as the test above, but checks signals and undo instead of the
    // resulting text.
    writeFile(WithLongerStoredTexts());
    Window window;
    store(window).LeRegistro();

    ForEachLongerStoredText(
        window, [&](const LongerStoredText& row, const QString& whole, QLineEdit* edit) {
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_Backspace);

            // Made after the backspace, so only the refused keys below are counted.
            QSignalSpy changes(edit, &QLineEdit::textChanged);
            QTest::keyClicks(edit, "9");
            edit->home(false);
            QTest::keyClicks(edit, "9");
            edit->setSelection(0, 1);
            QTest::keyClicks(edit, "7");
            // Nor the very character that was taken out.
            edit->end(false);
            // Retyping the very character the backspace removed would give back the loaded text,
            // yet it is refused as any other key is.
            QTest::keyClicks(edit, QString(whole.back()));
            EXPECT_EQ(changes.count(), 0);
            EXPECT_EQ(edit->text(), whole.chopped(1));

            // The refused keys left no undo step, so a single undo reverses the backspace and
            // brings the whole text back.
            edit->undo();
            EXPECT_EQ(edit->text(), whole);
        });
    EXPECT_TRUE(boxes.isEmpty());
}

// Typing the stored text afresh gives what a plain field with the limit gives: its head. (The
// delay's combo box completes what is typed from its items, so it is left out here.)
TEST_F(SettingsStoreTest, RetypingALongerStoredTextStopsAtTheLimit) {
    // Only line edits take part; the combo box row is skipped below.
    writeFile(WithLongerStoredTexts());
    Window window;
    store(window).LeRegistro();

    ForEachLongerStoredText(
        window, [&](const LongerStoredText& row, const QString& whole, QLineEdit* edit) {
            // The delay's combo box completes typed text from its items, so its result is not a
            // plain head of the text.
            if (window.form->findChild<QComboBox*>(row.control))
                return;
            edit->selectAll();
            // Empties the field, so the retyped text starts from nothing.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, whole);
            // E.g. "1234567" typed into Edit20, whose limit is 5, gives "12345".
            EXPECT_EQ(edit->text(), whole.left(row.limit));
        });
    EXPECT_TRUE(boxes.isEmpty());
}

// A paste takes what a plain field with the same limit takes: its head, up to the limit, over a
// longer stored text as in a short one, and nothing into a full field.
TEST_F(SettingsStoreTest, APasteIsCutAtTheLimitAsAPlainFieldCutsIt) {
    // Compares each paste into a field holding a longer stored text with the same paste into a
    // plain QLineEdit of the same limit.
    writeFile(WithLongerStoredTexts());
    Window window;
    store(window).LeRegistro();
    const QString pasted = "98765432109876543210";
    // Set once; every paste below reads the same 20 digits.
    QApplication::clipboard()->setText(pasted);

    ForEachLongerStoredText(
        window, [&](const LongerStoredText& row, const QString& whole, QLineEdit* edit) {
            // The reference field has nothing but the limit, so whatever it does is what a plain
            // field does.
            QLineEdit plain;
            plain.setMaxLength(row.limit);
            QSignalSpy changes(edit, &QLineEdit::textChanged);
            QSignalSpy plainChanges(&plain, &QLineEdit::textChanged);
            // Clears both spies first, so each case compares only its own paste's changes.
            const auto pasteIntoBoth = [&](const char* what) {
                SCOPED_TRACE(what);
                changes.clear();
                plainChanges.clear();
                edit->paste();
                plain.paste();
                EXPECT_EQ(edit->text(), plain.text());
                EXPECT_EQ(changes.count(), plainChanges.count());
            };

            // The reference cannot hold the whole longer text, so it holds the limit's head with
            // everything selected, the nearest state a plain field can reach.
            edit->selectAll();
            plain.setText(whole.left(row.limit));
            plain.selectAll();
            pasteIntoBoth("over the whole longer text");

            edit->setText(whole);
            // Keeps the first character and selects the rest. For Edit20, "1234567" and "12345"
            // both keep "1", so both should end as "1" plus four pasted digits.
            edit->setSelection(1, int(whole.size()) - 1);
            plain.setText(whole.left(row.limit));
            plain.setSelection(1, row.limit - 1);
            pasteIntoBoth("over all of the longer text but its first character");

            // A short text with room left: both fields take the paste's head up to the limit.
            edit->setText(whole.left(2));
            edit->end(false);
            plain.setText(whole.left(2));
            plain.end(false);
            pasteIntoBoth("at the end of a short text");

            // A full field takes nothing, and the spies show that neither field reports a change.
            edit->setText(whole.left(row.limit));
            edit->end(false);
            plain.setText(whole.left(row.limit));
            plain.end(false);
            pasteIntoBoth("into a full field");

            // The plain field cannot be brought to this state, so the longer text is checked
            // alone: nothing of the paste goes in and no change is reported.
            edit->setText(whole);
            edit->end(false);
            changes.clear();
            edit->paste();
            EXPECT_EQ(edit->text(), whole);
            EXPECT_EQ(changes.count(), 0);
        });
    EXPECT_TRUE(boxes.isEmpty());
}

// A stored port holding other characters is corrected as typed text is: one box, then the
// digits, also when it is longer than the field.
TEST_F(SettingsStoreTest, AStoredPortWithLettersIsCorrectedOnce) {
    // Each stored text mixes letters into digits; the second has 8 characters, longer than the
    // field.
    const struct {
        const char* stored;
        const char* digits;
    } rows[] = {
        {"2a5", "25"},
        {"12a4b678", "124678"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // Only the server port differs from the defaults, so one box can come only from that port.
        writeFile(Stored({{"Porta_Servidor", row.stored}}));
        // The fixture's list spans the rows, so it is emptied before each load.
        boxes.clear();
        Window window;
        store(window).LeRegistro();
        // The digits stay whole even where, as "124678", they number more than the field's limit
        // of 5.
        EXPECT_EQ(window.text("Edit20"), row.digits);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, kDigitsOnlyMessage);
    }
}

// The broadcast box is checked by design, so a stored 1 runs no handler, while a stored 0 runs it
// once.
TEST_F(SettingsStoreTest, BroadcastBoxRunsItsHandlerOnlyOnAChangeAndTheServerAddressWins) {
    for (int broadcast : {0, 1}) {
        SCOPED_TRACE(broadcast);
        writeFile(Stored({{"chkbox_Broadcast", broadcast}, {"IP_Servidor", "C0A80005"}}));
        Window window;
        int toggled = 0;
        // Connected before the load, so every toggle the load causes is counted.
        QObject::connect(window.box("CheckBox12"), &QCheckBox::toggled, [&] { ++toggled; });
        store(window).LeRegistro();

        EXPECT_EQ(toggled, broadcast ? 0 : 1);
        EXPECT_EQ(window.box("CheckBox12")->isChecked(), bool(broadcast));
        EXPECT_EQ(window.address("IP_Servidor"), QStringList({"192", "168", "0", "5"}));
        // The server address fields are enabled exactly when the box is unchecked.
        for (const char* name : {"Edit9", "Edit10", "Edit11", "Edit12"})
            EXPECT_EQ(window.edit(name)->isEnabled(), !broadcast) << name;
    }
}

TEST_F(SettingsStoreTest, StartupSwitchIsReadButNeverSaved) {
    const struct {
        const char* name;
        QJsonValue stored;
        bool mostraAviso;
        // Rows that fail the load leave the defaults in the file, so their switch reads 1 there.
        QJsonValue afterLoad; // the switch in the file after the load
    } rows[] = {
        {"0", 0, false, 0},
        {"2", 2, false, 2},
        {"1", 1, true, 1},
        {"missing: defaults written", QJsonValue::Undefined, true, 1},
        {"text: defaults written", "1", true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QJsonObject stored = OperatorSettings();
        // Removed and only then set again, so the missing row has no key at all.
        stored.remove(kStartupSwitch);
        // Only an integer 1 turns the flag on; 0 and 2 load and leave it off, while a missing or
        // text switch fails the load.
        if (!row.stored.isUndefined())
            stored.insert(kStartupSwitch, row.stored);
        writeFile(stored);

        Window window;
        store(window).LeRegistro();
        EXPECT_EQ(window.MostraAviso, row.mostraAviso);
        EXPECT_EQ(readFile().value(kStartupSwitch), row.afterLoad);
        // Every control was loaded before the switch, also when it fails.
        EXPECT_EQ(window.address("IP_Filtro_5"), QStringList({"10", "11", "12", "13"}));

        // The operator's settings survive; only a failed switch is reset.
        store(window).GravaRegistro();
        // The controls still hold the operator's values, so the save writes them back, with the
        // switch as the file held it after the load.
        QJsonObject expected = stored;
        expected.insert(kStartupSwitch, row.afterLoad);
        EXPECT_EQ(readFile(), expected);
    }
}

// A missing message is no failure: the load runs on to the switch, which turns the flag off.
TEST_F(SettingsStoreTest, MissingMessageLoadsEmptyAndIsSavedEmpty) {
    writeFile(Stored({{"MsgInic", QJsonValue::Undefined}, {kStartupSwitch, 0}}));
    Window window;
    store(window).LeRegistro();
    EXPECT_EQ(window.text("Edit28"), "");
    EXPECT_FALSE(window.MostraAviso); // the load went on to the end
    store(window).GravaRegistro();
    // The empty text is written as a key in the saved file, not left out.
    EXPECT_EQ(readFile().value("MsgInic"), "");
}

// Each stored value is either missing or not eight upper-case hex digits, and each stops the load
// at the third filter row.
TEST_F(SettingsStoreTest, ThirdFilterRowMissingOrEmptyStopsTheLoadThere) {
    for (QJsonValue stored : {QJsonValue(QJsonValue::Undefined), QJsonValue(""), QJsonValue("0A0B"),
                              QJsonValue("0a0b0c0d")}) {
        // An undefined value gives an empty string here, so that row's trace looks the same as the
        // empty one's.
        SCOPED_TRACE(stored.toString().toStdString());
        QJsonObject settings = OperatorSettings();
        settings.remove("IP_Filtro_3");
        if (!stored.isUndefined())
            settings.insert("IP_Filtro_3", stored);
        writeFile(settings);

        Window window;
        store(window).LeRegistro();
        EXPECT_EQ(window.text("Edit20"), OperatorSettings().value("Porta_Servidor").toString());
        // Values before the third row are loaded; the third row and every row after it keep their
        // design value, 0.0.0.0.
        EXPECT_EQ(window.address("IP_Filtro_2"), QStringList({"10", "11", "12", "13"}));
        for (const char* row : {"IP_Filtro_3", "IP_Filtro_4", "IP_Filtro_5"})
            EXPECT_EQ(window.address(row), QStringList({"0", "0", "0", "0"})) << row;
        // A failed load leaves the flag on and the defaults in the file.
        EXPECT_TRUE(window.MostraAviso);
        EXPECT_EQ(readFile(), DefaultSettings());
    }
}

// A box stored as the text "0" fails the load there; what was loaded before it stays in the
// window.
TEST_F(SettingsStoreTest, CheckBoxStoredAsTextStopsTheLoadAtThatBox) {
    QJsonObject settings = OperatorSettings();
    settings.insert("chkbox_Gateway", "0");
    writeFile(settings);
    Window window;
    // A second window left untouched, so every address of the loaded window can be compared with
    // its design value.
    const Window design;
    store(window).LeRegistro();

    EXPECT_EQ(window.text("Edit28"), settings.value("MsgInic").toString()); // texts came first
    // These two boxes came before the failing one and were loaded from OperatorSettings' 0s.
    EXPECT_FALSE(window.box("CheckBox13")->isChecked());                    // boxes before it
    EXPECT_FALSE(window.box("CheckBox15")->isChecked());
    // Boxes after the failing one keep their design state, which is checked.
    for (const char* after : {"CheckBox16", "CheckBox17", "CheckBox12", "CheckBox8"})
        EXPECT_TRUE(window.box(after)->isChecked()) << after;
    // The local port comes later in the load, so it keeps its design text rather than the stored
    // 2600.
    EXPECT_EQ(window.text("Edit30"), "2552");
    // No address was loaded at all: addresses come after the failing box.
    for (const SettingDecl& decl : Settings()) {
        if (decl.kind == SettingKind::Address) {
            EXPECT_EQ(window.address(decl.name), design.address(decl.name)) << decl.name;
        }
    }
    EXPECT_TRUE(window.MostraAviso);
    EXPECT_EQ(readFile(), DefaultSettings());
}

// The save writes the settings in order up to the first address it cannot store, whether that
// address has an empty octet or 300.
TEST_F(SettingsStoreTest, SaveStopsAtAnAddressThatCannotBeStored) {
    for (const char* octet : {"", "300"}) {
        SCOPED_TRACE(octet);
        writeFile(DefaultSettings());
        Window window;
        window.edit("Edit30")->setText("3000");
        window.edit("Edit20")->setText("3001");
        window.form->findChild<QComboBox*>("ComboBox9")->setEditText("700");
        // The address comes after the ports and the delay, so those three are still written.
        window.setAddress("IP_QVEN", {"192", "168", "1", octet});
        window.setAddress("Gateway", {"10", "0", "0", "1"});
        window.edit("Edit28")->setText("later");
        store(window).GravaRegistro();

        // Everything after the bad address keeps the value the file held, here the defaults, so
        // the gateway and the message "later" do not appear.
        const QJsonObject written = readFile();
        EXPECT_EQ(written,
                  Stored({{"Porta_Local", "3000"}, {"Porta_Servidor", "3001"}, {"Delay", "700"}}));
        // A save that stops at an address asks for no box.
        EXPECT_TRUE(boxes.isEmpty());
    }
}

TEST_F(SettingsStoreTest, FileThatFailsToLoadIsKeptAsideAndTheOperatorToldWhy) {
    // Compact JSON followed by " \n" gives bytes that no writer of settings lays out, so only a
    // byte-for-byte copy compares equal.
    const auto json = [](std::initializer_list<std::pair<const char*, QJsonValue>> changes) {
        // Laid out as no writer of ours would, so that only the very bytes compare equal.
        return QJsonDocument(Stored(changes, OperatorSettings())).toJson(QJsonDocument::Compact) +
               " \n";
    };
    const struct {
        const char* name;
        QByteArray bytes;
        QString cause;
    } rows[] = {
        {"not JSON", "{\"Delay\": \"250\",", "não é um arquivo de configurações"},
        {"JSON but no object", "[\"C0A800C8\"]", "não é um arquivo de configurações"},
        {"check box stored as a text", json({{"chkbox_Gateway", "0"}}),
         "o valor \"chkbox_Gateway\" não é um número inteiro"},
        {"text stored as a number", json({{"TempoPassagem", 5}}),
         "o valor \"TempoPassagem\" não é um texto"},
        {"start-up switch missing", json({{kStartupSwitch, QJsonValue::Undefined}}),
         "o valor \"MostraMsgDeAviso\" não foi encontrado"},
        {"empty address", json({{"IP_Filtro_3", ""}}), "o valor \"IP_Filtro_3\" está vazio"},
        {"address in lower case", json({{"Gateway", "c0a80001"}}),
         "o valor \"Gateway\" não é um endereço válido"},
        {"over the size limit", "{" + QByteArray(1 << 20, ' ') + "}",
         "é grande demais para um arquivo de configurações (mais de 1 MiB)"},
    };
    const QString folder = dir.path() + "/Quorin";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The folder is rebuilt for each row, so the only copy set aside is this row's.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        boxes.clear();

        Window window;
        store(window).LeRegistro();
        EXPECT_TRUE(window.MostraAviso);
        EXPECT_EQ(readFile(), DefaultSettings());

        // Copies set aside are named after the settings file with ".invalid-" and a suffix.
        const QStringList aside = QDir(folder).entryList({"IPFendrik_v16.json.invalid-*"});
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = folder + "/" + aside[0];
        QFile kept(asidePath);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy holds the file's exact bytes, not a re-encoding of them.
        EXPECT_EQ(kept.readAll(), row.bytes);

        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, BoxKind::Warning);
        EXPECT_EQ(boxes[0].caption, "Aviso !");
        // The box names the path, the cause and the copy's path, and says the defaults were
        // written.
        EXPECT_EQ(boxes[0].text, "Não foi possível carregar as configurações do arquivo\n" + path +
                                     "\nMotivo: " + row.cause +
                                     ".\n\nO arquivo foi guardado como\n" + asidePath +
                                     "\ne os valores padrão foram gravados em seu lugar.");
    }
}

// Each row puts a different kind of non-regular file at the settings path; the load and the close
// must leave it and the window as they were.
TEST_F(SettingsStoreTest, WhatIsNoPlainFileIsNeitherReadNorReplaced) {
    const QString folder = dir.path() + "/Quorin";
    std::unique_ptr<test::FifoWatchdog> fifo;
    QLocalServer socket;
    // lstat rather than stat, so a link reports itself as a link; 0 means nothing is at the path.
    const auto kindAtPath = [this] {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
    };
    const struct {
        const char* name;
        std::function<bool()> make;
        mode_t kind;
        QString cause;
    } rows[] = {
        {"FIFO",
         [&] {
             // The test takes fired() being true as the load having waited on the FIFO.
             fifo = std::make_unique<test::FifoWatchdog>(path);
             return fifo->made();
         },
         S_IFIFO, "é um pipe nomeado (FIFO), não um arquivo comum"},
        {"directory", [&] { return QDir().mkdir(path); }, S_IFDIR,
         "é uma pasta, não um arquivo comum"},
        {"link to a device", [&] { return QFile::link("/dev/zero", path); }, S_IFLNK,
         "é um dispositivo, não um arquivo comum"},
        {"socket", [&] { return socket.listen(path); }, S_IFSOCK,
         "é um socket, não um arquivo comum"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's FIFO and socket are torn down before their folder is removed.
        fifo.reset();
        socket.close();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        boxes.clear();
        ASSERT_TRUE(row.make());

        Window window;
        const QStringList design = window.snapshot();
        // One store for both the load and the close, as the program uses it.
        SettingsStore settings = store(window);
        settings.LeRegistro();
        EXPECT_EQ(window.snapshot(), design);
        EXPECT_TRUE(window.MostraAviso);
        settings.GravaRegistro(); // the close

        // The thing at the path is still of the kind the row made.
        EXPECT_EQ(kindAtPath(), row.kind);
        // The folder holds nothing but that entry: no copy was set aside and no new file was left.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"IPFendrik_v16.json"});
        // A single box covers both the load and the close.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(boxes[0].text, "Não foi possível ler nem gravar o arquivo de configurações\n" +
                                     path + "\n(" + row.cause + ")");
        if (fifo) {
            EXPECT_FALSE(fifo->fired()) << "the load waited on the FIFO";
        }
    }
}

// A plain file takes the folder's place, so the settings file can be neither opened nor created.
TEST_F(SettingsStoreTest, FileThatCanBeNeitherReadNorCreatedShowsOneBox) {
    QFile blocker(dir.path() + "/Quorin"); // a plain file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Window window;
    const QStringList design = window.snapshot();
    // Set before the load, so that the check below shows the load left the flag on.
    window.MostraAviso = true;
    SettingsStore settings = store(window);
    settings.LeRegistro();
    settings.GravaRegistro();
    EXPECT_EQ(window.snapshot(), design);
    EXPECT_TRUE(window.MostraAviso);
    ASSERT_EQ(boxes.size(), 1);
    // Only the path is checked; the cause depends on the system's error text.
    EXPECT_TRUE(boxes[0].text.contains(path)) << qPrintable(boxes[0].text);
}

namespace {

// A disk that takes no byte more.
FileWriter FullDisk() {
    // Stands for a full disk: every write fails as write(2) does, returning -1 with errno set to
    // ENOSPC.
    FileWriter writer;
    writer.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    return writer;
}

// An empty array when the file cannot be opened, so a missing file compares like an empty one.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in a folder, hidden files included.
QStringList Entries(const QString& folder) {
    // Hidden entries are included, so a dot-named temporary file left behind would show.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// Settings kept in a folder of their own (dotfiles under version control) and linked at the
// settings path: a file there that fails to load is copied aside, the defaults go into the linked
// file, and the link stays a link to it, for the load as for the save.
TEST_F(SettingsStoreTest, LinkedFileIsKeptAsideAndWrittenThroughTheLink) {
    // Runs once with an absolute link and once with a relative one; the relative link resolves
    // from the Quorin folder to the dotfiles folder.
    const QString folder = dir.path() + "/Quorin";
    const QString target = dir.path() + "/dotfiles/quorin.json";
    const QByteArray bytes = "{\"Delay\": \"250\",";
    for (const QString& link : {target, QString("../dotfiles/quorin.json")}) {
        SCOPED_TRACE(link.toStdString());
        // The whole temporary folder is removed, so each row starts without the link, the target
        // or any copy set aside.
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(dir.path() + "/dotfiles"));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        ASSERT_EQ(
            ::symlink(QFile::encodeName(link).constData(), QFile::encodeName(path).constData()), 0);
        boxes.clear();

        Window window;
        store(window).LeRegistro();
        // The load writes through the link, so the link still points at the dotfiles file, which
        // now holds the defaults.
        EXPECT_EQ(QFile::symLinkTarget(path), target);
        EXPECT_EQ(ReadSettingsFile(target).settings, DefaultSettings());

        const QStringList aside = QDir(folder).entryList({"IPFendrik_v16.json.invalid-*"});
        ASSERT_EQ(aside.size(), 1);
        const QString asidePath = folder + "/" + aside[0];
        // The copy set aside is a real file holding the bad bytes, not a second link.
        EXPECT_FALSE(QFileInfo(asidePath).isSymLink());
        EXPECT_EQ(Bytes(asidePath).toStdString(), bytes.toStdString());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, "Não foi possível carregar as configurações do arquivo\n" + path +
                                     "\nMotivo: não é um arquivo de configurações.\n\n"
                                     "O arquivo foi guardado como\n" +
                                     asidePath +
                                     "\ne os valores padrão foram gravados em seu lugar.");

        window.edit("Edit30")->setText("2700");
        store(window).GravaRegistro();
        EXPECT_EQ(QFile::symLinkTarget(path), target);
        // The save also goes through the link and changes only the local port.
        EXPECT_EQ(ReadSettingsFile(target).settings, Stored({{"Porta_Local", "2700"}}));
        // Nothing was left beside the target in its folder.
        EXPECT_EQ(Entries(dir.path() + "/dotfiles"), QStringList{"quorin.json"});
    }
}

// The close on a disk that takes no byte more: the file of the last run stays as it was,
// nothing is left beside it, and the operator is told.
TEST_F(SettingsStoreTest, SaveThatCannotBeWrittenKeepsTheOldFileAndTellsTheOperator) {
    // The load succeeds first, and only the save meets the full disk.
    writeFile(OperatorSettings());
    const QByteArray before = Bytes(path);
    Window window;
    SettingsStore settings = store(window);
    settings.LeRegistro();
    window.edit("Edit30")->setText("2700");
    // Swapped in after the load, so the failure falls on the close alone.
    settings.setFileWriter(FullDisk());
    settings.GravaRegistro();

    // The file keeps the previous run's bytes, and no temporary file is left in the folder.
    EXPECT_EQ(Bytes(path).toStdString(), before.toStdString());
    EXPECT_EQ(Entries(dir.path() + "/Quorin"), QStringList{"IPFendrik_v16.json"});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    // The cause in parentheses is the system's text for ENOSPC.
    EXPECT_EQ(boxes[0].text, "Não foi possível ler nem gravar o arquivo de configurações\n" + path +
                                 "\n(" + qt_error_string(ENOSPC) + ")");
}

// A file that fails to load and cannot be copied aside (here: a linked file on a full disk) is
// left as it is for the whole run, and the box says so.
TEST_F(SettingsStoreTest, FileThatCannotBeKeptAsideIsLeftAsItIsAndTheOperatorToldSo) {
    // The bad file sits behind a link, and the copy aside is written on the full disk, so it
    // fails.
    const QString target = dir.path() + "/dotfiles/quorin.json";
    const QByteArray bytes = "{\"Delay\": \"250\",";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/dotfiles"));
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Quorin"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(QFile::link(target, path));

    Window window;
    SettingsStore settings = store(window);
    // Set before the load, so the copy aside already meets the full disk.
    settings.setFileWriter(FullDisk());
    settings.LeRegistro();
    // The one box tells both the cause and why the copy failed, and says nothing will be written
    // to the file in this run.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].text,
              "Não foi possível carregar as configurações do arquivo\n" + path +
                  "\nMotivo: não é um arquivo de configurações.\n\n"
                  "Não foi possível guardar uma cópia dele (" +
                  qt_error_string(ENOSPC) +
                  "); por isso o arquivo foi deixado como está e nada será gravado nele nesta "
                  "execução.");

    // Not even at the close, once the disk has room again.
    settings.setFileWriter({});
    // A change the close would otherwise save.
    window.edit("Edit30")->setText("2700");
    settings.GravaRegistro();
    // The linked file, the link and the folder are as before, and the close asks for no further
    // box.
    EXPECT_EQ(Bytes(target).toStdString(), bytes.toStdString());
    EXPECT_EQ(QFile::symLinkTarget(path), target);
    EXPECT_EQ(Entries(dir.path() + "/Quorin"), QStringList{"IPFendrik_v16.json"});
    EXPECT_EQ(boxes.size(), 1);
}

namespace {

// Set in the rerun to the folder covered by the small tmpfs; its presence tells the test that it
// is already running inside the namespace.
const char kSmallFileSystem[] = "FENDRIK_SMALL_FILE_SYSTEM";

// Runs one test again in a mount namespace of its own, where a tmpfs of a few pages covers
// `folder`; it goes with the namespace. Gives false, with the reason, where no such namespace
// can be made.
bool RunOnSmallFileSystem(const QString& test, const QString& folder, QString& output,
                          int& exitCode) {
    // The shell line mounts a 64 KiB tmpfs with mode 0700 on "$0", which is given the folder.
    return test::RunTestInNamespace(
        QStringLiteral("-m"),
        QStringLiteral("mount -t tmpfs -o size=64k,mode=0700 fendrik-settings \"$0\""), {folder},
        test, kSmallFileSystem, folder, output, exitCode);
}

// Fills the file system that holds `folder` until no byte more fits; false when it did not fill
// up within twice the small one's size, so that this never runs on for long on a real disk.
bool FillUp(const QString& folder) {
    // Unbuffered, so each write reaches the file system at once and the first short write shows.
    QFile filler(folder + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // 256 blocks of 512 bytes make 128 KiB, twice the small file system; true at the first write
    // that falls short, false if all of them fit.
    const QByteArray block(512, 'x');
    for (int i = 0; i < 256; ++i)
        if (filler.write(block) != block.size())
            return true;
    return false;
}

} // namespace

// A full disk at the close: the file of the last run stays as it was and the operator is told;
// at a first start, no empty file is left for the next run to take as settings.
TEST_F(SettingsStoreTest, FullFileSystemKeepsTheOldFileAndTellsTheOperator) {
    // The test's full name, by which the rerun selects this one test.
    const QString test =
        QStringLiteral("SettingsStoreTest.FullFileSystemKeepsTheOldFileAndTellsTheOperator");
    // Without the variable this is the outer run: it reruns the test in the namespace, checks the
    // result, and checks nothing more itself.
    if (!qEnvironmentVariableIsSet(kSmallFileSystem)) {
        QTemporaryDir mountPoint;
        ASSERT_TRUE(mountPoint.isValid());
        QString output;
        int exitCode = 0;
        if (!RunOnSmallFileSystem(test, mountPoint.path(), output, exitCode))
            GTEST_SKIP() << "no mount namespace with a small tmpfs here: " << output.toStdString();
        EXPECT_EQ(exitCode, 0) << output.toStdString();
        // The rerun must report exactly one passed test, not merely exit with 0.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    const QString small = qEnvironmentVariable(kSmallFileSystem);
    struct statvfs fs {};
    // Guards against running on a real disk: the file system's blocks times its fragment size must
    // come to at most 64 KiB.
    ASSERT_EQ(::statvfs(QFile::encodeName(small).constData(), &fs), 0);
    ASSERT_LE(quint64(fs.f_blocks) * fs.f_frsize, 64u * 1024) << "not the small file system";
    const QString folder = small + "/Quorin";
    const QString settingsPath = folder + "/IPFendrik_v16.json";
    ASSERT_TRUE(QDir().mkpath(folder));

    {
        SCOPED_TRACE("first start");
        // Filled before the first start, so even the defaults cannot be written.
        ASSERT_TRUE(FillUp(small));
        Window window;
        SettingsStore settings(window.form.get(), window.MostraAviso, settingsPath);
        settings.LeRegistro();
        settings.GravaRegistro();
        // The folder is left empty, so the next run finds no empty file to take as settings.
        EXPECT_EQ(Entries(folder), QStringList());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(boxes[0].text, "Não foi possível ler nem gravar o arquivo de configurações\n" +
                                     settingsPath + "\n(" + qt_error_string(ENOSPC) + ")");
        // Frees the space, so that the operator's file can be written for the second part.
        ASSERT_TRUE(QFile::remove(small + "/filler"));
    }
    {
        SCOPED_TRACE("close");
        boxes.clear();
        QString error;
        // Written while there is room, to stand as the file of the last run.
        ASSERT_TRUE(WriteSettingsFile(settingsPath, OperatorSettings(), &error))
            << error.toStdString();
        const QByteArray before = Bytes(settingsPath);
        // Filled again, so the load can read the file but the close cannot write it.
        ASSERT_TRUE(FillUp(small));

        Window window;
        SettingsStore settings(window.form.get(), window.MostraAviso, settingsPath);
        settings.LeRegistro();
        EXPECT_EQ(window.text("Edit30"), "2600");
        window.edit("Edit30")->setText("2700");
        // The change of the local port would be saved, but the old bytes stay and no other file
        // appears.
        settings.GravaRegistro();

        EXPECT_EQ(Bytes(settingsPath).toStdString(), before.toStdString());
        EXPECT_EQ(Entries(folder), QStringList{"IPFendrik_v16.json"});
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, BoxKind::Error);
        EXPECT_EQ(boxes[0].text, "Não foi possível ler nem gravar o arquivo de configurações\n" +
                                     settingsPath + "\n(" + qt_error_string(ENOSPC) + ")");
    }
}

// The broadcast box is checked by design; its handler runs only when its state changes.
TEST(BroadcastBox, SwitchesTheServerAddressFieldsOnlyOnAChangeOfState) {
    Window window;
    QCheckBox* broadcast = window.box("CheckBox12");
    window.setAddress("IP_Servidor", {"10", "20", "30", "40"});
    // Checking an already checked box changes nothing, so the address the test typed stays.
    broadcast->setChecked(true); // its present state: nothing runs
    EXPECT_EQ(window.address("IP_Servidor"), QStringList({"10", "20", "30", "40"}));

    broadcast->setChecked(false);
    EXPECT_EQ(window.address("IP_Servidor"), QStringList({"192", "168", "0", "1"}));
    for (const char* name : {"Edit9", "Edit10", "Edit11", "Edit12"})
        EXPECT_TRUE(window.edit(name)->isEnabled()) << name;
    EXPECT_EQ(window.form->focusWidget(), window.edit("Edit9"));

    window.setAddress("IP_Servidor", {"10", "20", "30", "40"});
    broadcast->click();
    EXPECT_TRUE(broadcast->isChecked());
    EXPECT_EQ(window.address("IP_Servidor"), QStringList({"255", "255", "255", "255"}));
    for (const char* name : {"Edit9", "Edit10", "Edit11", "Edit12"})
        EXPECT_FALSE(window.edit(name)->isEnabled()) << name;
}
