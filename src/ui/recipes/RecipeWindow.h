#pragma once
// The recipe window QKPRNLST: the recipe list with its category filters and
// find, the editor of one recipe with its picture, the file buttons that the
// frame's File menu presses, and the print controls.
//
// Other windows drive it by objectName. Control kinds, for those that fill
// the editor: QComboBox for every Cmb_/cmb_ name (only cmb_name is editable),
// QPlainTextEdit for the multi-line boxes txt_yobi_0, txt_yobi_1, Txt_biko_1
// and Txt_biko_2, QLineEdit for Txt_key1, txt_yobi_2 and the other Txt_biko,
// QCheckBox for Chk_noprint, Chk_Active and chk_etc_0..4, QPushButton for the
// buttons, QListWidget for List1 (item data Qt::UserRole = record number).
// The favourite and skill selectors are cmb_ninki ("0".."5") and
// cmb_syujyuku ("", "1".."5"); the window's "recipeFilePath" property holds
// the local path of the file the list was filled from.

#include <QImage>
#include <QWidget>

#include <array>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace radovaru {

class ThumbnailWidget;

class RecipeWindow : public QWidget {
    Q_OBJECT
public:
    explicit RecipeWindow(QWidget* parent = nullptr);
    ~RecipeWindow() override;

    // The record number shown in the editor, -1 when none.
    // (The number lives in recipeFile(), shared with the file operations.)
    int currentRecord() const;

    // Rebuilds List1 from the recipe file under the current filter.
    void refreshRecipeList();
    // The editor command array Cmd_Update: 0 show, 1 add, 2 update, 3 delete, 4 clear.
    void runEditorCommand(int index);
    // The find loop of Cmd_FileSearch.
    void findInRecipes();

    // The picture held at full size (pic1); empty when none.
    const QImage& heldPicture() const { return heldPicture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void loadWindow();

    // List part.
    void categoryChanged();
    void subCategoryChanged();
    void fillSubCategories();
    bool listKeyPressed(int key, Qt::KeyboardModifiers mods);
    bool listKeyReleased(int key, Qt::KeyboardModifiers mods);
    void moveToOtherGroup(bool upwards, bool showIt);
    void selectListRecord(int record);
    int selectedListRecord() const;

    // File buttons.
    void switchFile();
    void createFile();
    void importFile();
    void showHelp();

    // Editor commands.
    void showSelected();
    void saveEditor(bool update);
    bool removeUnholdableText();
    std::vector<std::pair<const char*, QWidget*>> labelledTextBoxes() const;
    void deleteSelected();
    // Tells the user and reads the list again when another program changed
    // the file since the list was read; true then.
    bool changedOutside();
    void clearEditor();
    bool loadRecordIntoEditor(int record);
    std::vector<std::string> editorFields() const;

    // Pictures.
    void showRecipePicture(const std::string& name);
    void clearPictureArea();
    bool loadPictureFile(const std::string& localPath);
    void choosePicture();
    void pastePicture();
    bool savePicture(); // false: not written, the user was told
    void takeChosenPicture(const std::string& localPath);
    void pastePictureImage(const QImage& image, bool fromClipboard);
    void installPictureDrops();
    // A drop: a picture file as if chosen with "…", image data as if pasted.
    // Anything else is refused. What the drop carries, decided on entering.
    struct PictureDrop {
        std::string file;
        QImage image;
        bool ok() const { return !file.empty() || !image.isNull(); }
    };
    static PictureDrop pictureDropOf(const QMimeData& data);
    void takePictureDrop(const PictureDrop& drop);
    friend class PictureDropFilter;
    void openPictureWindow();

    // Web page import: fills the editor from a page; nothing is saved.
    void importWebPage();
    void attachImportedPicture(const QImage& picture);

    // The current recipe file: local path, its folder (with '/'), its name.
    std::string recipePath() const;
    std::string recipeFolder() const;
    std::string recipeTitle() const;

    bool loading_ = true;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    bool pictureChanged_ = false;
    int selectAfterRefresh_ = 0; // a record to select once, when the editor shows none
    std::vector<std::string> extraFields_;
    QImage heldPicture_;
    bool heldFromClipboard_ = false; // a paste empties the clipboard once saved
    QString recordPictureName_; // the picture name of the record shown

public:
    // Controls, named as their objectName.
    QListWidget* List1 = nullptr;
    QComboBox* Cmb_bunrui21 = nullptr;
    QComboBox* Cmb_bunrui22 = nullptr;
    QPushButton* cmd_all = nullptr;
    QPushButton* cmd_serch = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Cmd_FileSearch = nullptr;
    QPushButton* Cmd_FileRead = nullptr;
    QPushButton* Cmd_FileWrite = nullptr;
    QPushButton* Cmd_Fileimport = nullptr;
    QPushButton* Cmd_FileExport = nullptr;
    QPushButton* Cmd_help = nullptr;
    QPushButton* Cmd_kaiseki = nullptr;
    QPushButton* Cmd_webimport = nullptr;

    QComboBox* Cmb_bunrui11 = nullptr;
    QComboBox* cmb_bunrui12 = nullptr;
    QLineEdit* Txt_key1 = nullptr;
    QCheckBox* Chk_noprint = nullptr;
    QCheckBox* Chk_Active = nullptr;
    std::array<QCheckBox*, 5> chk_etc{};
    QComboBox* cmb_ninki = nullptr;    // favourite level "0".."5"
    QComboBox* cmb_syujyuku = nullptr; // skill level "", "1".."5"
    QPlainTextEdit* txt_yobi_0 = nullptr;
    QPlainTextEdit* txt_yobi_1 = nullptr;
    QLineEdit* txt_yobi_2 = nullptr;
    std::array<QWidget*, 13> Txt_biko{};
    QComboBox* cmb_mokuteki = nullptr;
    QComboBox* cmb_kokuseki = nullptr;
    QComboBox* cmb_tema = nullptr;
    QComboBox* cmb_cost = nullptr;
    QComboBox* cmb_tokusyu = nullptr;
    QComboBox* cmb_name = nullptr;
    QTabBar* Picture3 = nullptr;
    QStackedWidget* tabPanels = nullptr;
    std::array<QPushButton*, 5> Cmd_Update{};

    QLabel* pic1 = nullptr;
    ThumbnailWidget* Pic2 = nullptr;
    QPushButton* cmd_gazo = nullptr;
    QPushButton* Cmd_clip = nullptr;
    QPushButton* Cmd_pic2_del = nullptr;

    QComboBox* Cmb_Type = nullptr;
    QComboBox* Cmb_men = nullptr;
    QCheckBox* chk_selctstart = nullptr;
    QPushButton* Cmd_print = nullptr;
};

// The author window QKRCP_NM (the header lines of the current recipe file),
// shown without being modal.
void showAuthorWindow(QWidget* parent);

} // namespace radovaru
