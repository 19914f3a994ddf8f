#pragma once
// The data object of the step-joint program: the joint, its materials and
// dimensions, the switches, the print options, the load combinations and the
// results of the last calculation. There is one such object (nelu52_data); the
// main window, the input file, the checks and the output list all work on it.
//
// Units: lengths in mm, angles in degrees, forces in kN, moments in kNm; the
// checks work in N/mm2, N and Nmm inside and store their results as noted.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <string>

#include "base/kovverdict.h"

// The joint types; the values are the codes of the input file.
enum Nelu52JointType {
    JOINT_STIRNVERSATZ = 0,      // front step
    JOINT_BRUSTVERSATZ = 1,      // breast step
    JOINT_FERSENVERSATZ = 2,     // heel step
    JOINT_DOPPELTER_VERSATZ = 3, // front and heel step
    JOINT_TYPE_COUNT = 4
};
inline bool nelu52_joint_known(int typ) { return typ >= JOINT_STIRNVERSATZ && typ < JOINT_TYPE_COUNT; }

// The load-duration classes of the load table; the values are the codes of
// the input file and of the material library's k_mod table.
enum Nelu52LoadDuration {
    KLED_STAENDIG = 0,
    KLED_LANG = 1,
    KLED_MITTEL = 2,
    KLED_KURZ = 3,
    KLED_SEHR_KURZ = 4,
    KLED_KURZ_SEHR_KURZ = 5,
    KLED_AUSSERGEWOEHNLICH = 6,
    KLED_ERDBEBEN = 7,
    KLED_FREI = 8, // k_mod as entered, not from the table
    KLED_COUNT = 9
};
// Accidental and earthquake combinations take the accidental partial factor.
inline bool nelu52_accidental(int kled) { return kled == KLED_AUSSERGEWOEHNLICH || kled == KLED_ERDBEBEN; }

// One load combination of the load table.
struct LoadCase {
    LoadCase(); // blank row: no name, forces 0, k_mod 0.9, class 3 "kurz"
    QString name;
    double nd_strebe;   // N_d of the strut [kN], compression positive
    double nd_schwelle; // N_d of the sill [kN], tension positive
    double vd_schwelle; // V_d of the sill [kN]
    double md_schwelle; // M_d of the sill [kNm]
    double kmod;
    int kled; // Nelu52LoadDuration
};

// One entry of the result list: the check's name and its utilisation.
struct NachweisEintrag {
    QString name;
    double ausnutzung;
    int flag; // always 0
    // false for a check switched off in the input: it has no utilisation
    // and no verdict (its ausnutzung of 0 is none), and every output says
    // "nicht geführt" instead.
    bool gefuehrt = true;
};

// The word of a check that was not made (UTF-8).
extern const char NELU52_NOT_MADE[]; // "nicht geführt"

// Step-joint check, one record per load combination.
struct ErgVersatz {
    double fc_alpha1_d; // f_c,alpha,d of the front step [N/mm2]
    double fc_alpha2_d; // f_c,alpha,d of the heel step [N/mm2]
    double fv_d;        // sill [N/mm2]
    double fc0_d;
    double fc90_d;
    double fv_d_st; // strut [N/mm2]
    double fc0_d_st;
    double fc90_d_st;
    double nd;    // N_d of the strut [kN] (negative: tension)
    double s1r_d; // resistance of the front step [kN]
    double s2r_d; // resistance of the heel step [kN]
    double lv1;   // required fore-wood length, front step [mm]
    double lv2;   // required fore-wood length, heel step [mm]
    double gamma_m;
    double u_lv1;
    double u_lv2;
    double u_se; // contact pressure
    double u;
    // A combination whose results exceed the range of numbers (or whose
    // check's section values do): it has no utilisation, u is infinite (not
    // verified) and its row shows none ("---"); every other combination
    // keeps its own.
    bool nicht_berechenbar = false;
};

// A step depth that the joint does not allow: the step joint with it is not
// verified, whatever its utilisations. Either a step deeper than
// max_step_depth, or the heel of a double step joint not deeper than its
// front step: the heel's fore-wood is sheared along a plane at the depth
// t_v2 that must pass below the front notch through solid wood, and with
// t_v2 <= t_v1 it runs through that notch.
struct StepDepthExcess {
    int field;     // Nelu52Field of app/nelu52range.h: the step depth t_v1 or t_v2
    double depth;  // as stored [mm]
    double limit;  // max_step_depth [mm]
    bool by_strut; // the strut's h_D cos(gamma) governs, not the sill's bound of NCI NA.12.1
    // The heel t_v2 (depth) is not deeper than the front step t_v1 (front,
    // as stored); limit and by_strut then say nothing.
    bool heel_not_deeper = false;
    double front = 0.0;
};

// Bending and axial force of the sill.
struct ErgBiegung {
    double gamma_m;
    double md_links; // [kNm]
    double nd_links; // [kN]
    double md_rechts;
    double nd_rechts;
    double fm_d; // [N/mm2]
    double ft_d;
    double fc_d;
    double sigma_n_links; // [N/mm2]
    double sigma_m_links;
    double sigma_n_rechts;
    double sigma_m_rechts;
    double u_links;
    double u_rechts;
    double u;
    // A combination whose results exceed the range of numbers (or whose
    // check's section values do): it has no utilisation, u is infinite (not
    // verified) and its row shows none ("---"); every other combination
    // keeps its own.
    bool nicht_berechenbar = false;
};

// Shear of the sill.
struct ErgSchub {
    double gamma_m;
    double vd_links; // [kN]
    double vd_rechts;
    double fv_d;      // [N/mm2]
    double tau_links; // [N/mm2]
    double tau_rechts;
    double u_links;
    double u_rechts;
    double u;
    // A combination whose results exceed the range of numbers (or whose
    // check's section values do): it has no utilisation, u is infinite (not
    // verified) and its row shows none ("---"); every other combination
    // keeps its own.
    bool nicht_berechenbar = false;
};

// Stability of the strut.
struct ErgStrebe {
    double gamma_m;
    double kraft_fc_d; // F_c,d [N]
    double ft_d;       // [N/mm2]
    double fc_d;
    double fm_d;
    double my_d;      // [kNm]: a load far beyond its range is one in kNm, no more in Nmm
    double sigma_c_d; // [N/mm2]
    double sigma_m_d;
    double u_y;
    double u_z;
    double u_enden; // at the ends of the strut; in tension EN 1995-1-1 (6.17)
    double u;
    bool zug; // the strut is in tension: no buckling, checked with (6.17)
    // A combination whose results exceed the range of numbers (or whose
    // check's section values do): it has no utilisation, u is infinite (not
    // verified) and its row shows none ("---"); every other combination
    // keeps its own.
    bool nicht_berechenbar = false;
};

class NELU52_DATA : public QObject {
    Q_OBJECT
public:
    NELU52_DATA();
    ~NELU52_DATA() override;

    Q_INVOKABLE int cal_Versatz();
    Q_INVOKABLE int cal_Biegung_schwelle();
    Q_INVOKABLE int cal_Querkraft_schwelle();
    Q_INVOKABLE int cal_Strebe();

public slots:
    // Writes the position's input file and its annex-name file (the names of
    // the start-up). 0 when both are written; 1 when the input file cannot be
    // written (the old file stays as it was, no annex-name file is written);
    // 2 when the input file was written but the annex-name file was not;
    // NELU52_INPUT_CHANGED, writing nothing, when a file it would write (the
    // input file, the annex-name file) holds another content than this object
    // last read or wrote there (another window on the position saved
    // meanwhile, or another program wrote it), or cannot be read now: only
    // the user may decide to replace it (changed_title and changed_question
    // name the files). replace_changed is the user's "Ja" to that question:
    // the files it named are replaced as long as they still hold what they
    // held when it was asked; a file that changed since, or one it did not
    // name, gives NELU52_INPUT_CHANGED again with the new question. From that check to
    // the last replacement the save holds the lock of the files' folder
    // (KovFolderLock), so that no other save checks or replaces in between;
    // when another one holds it for the whole wait, 1 with the failure. An
    // annex-name file whose name could not be taken (Nad_Name_Read) is left
    // as it is until the user has chosen an annex.
    int write_data(bool replace_changed = false);
    // Publishes the active annex's blocks, reads the input file and the
    // annex-name file. 0; 1 when there is no input file (the members keep
    // their values); 2 when the file is damaged: it cannot be read, or a
    // folder, a FIFO or a device stands in its place or in the annex-name
    // file's, or it is larger than its lines can be (13 + 2n lines of at most
    // 4,095 bytes, n the count of its load combinations) (nothing of it is
    // read), a line is
    // missing, longer than 4,095 bytes (nothing of it is taken) or has another
    // number of values, a name holds a carriage return, lines follow the last
    // one of the file's version, a value is no finite number (also one of the
    // load line's repeated forces of the sill), two copies of one value disagree
    // (a repeated force of the sill against the first, which is used; a k_mod
    // other than "frei" against its class's value, which is used) or a code lies
    // outside its range (a switch other than 0 or 1, a grade that its timber kind does not offer, more table decimals
    // than the options offer: a value with no meaning, never shown or saved as another one). read_problems then says,
    // line by line and in German, what could not be read and what is used
    // instead (the member keeps its value; a "frei" k_mod outside (0, 1.10] is
    // kept and the checks do not verify it). The file itself is never changed by reading; a save
    // over a damaged file keeps its bytes as "<name>.bak", or where a file has
    // that name already as the first of "<name>.bak2", "<name>.bak3", ... that
    // none has (write_notice says where).
    int read_data();
    int cal_nachweise();

public:
    // The same with explicit file names; annex_file NULL leaves the annex alone.
    int write_file(const char* input_file, const char* annex_file, bool replace_changed = false);
    // The bytes that write_data writes into the input file: two equal
    // contents are the same input.
    QByteArray file_content() const;
    // After a write that failed: the message naming the file that could not
    // be written and the reason (German, UTF-8); empty after a good write.
    static QString write_failure();
    // After a write, good or failed: where it kept the bytes of a damaged
    // input file (and that a file of the usual backup name stays as it was),
    // and what the file service made and could not remove; empty when there
    // is nothing to tell (German, UTF-8).
    static QString write_notice();
    // After a write that gave NELU52_INPUT_CHANGED: the title and the text of
    // the question whether to replace them, naming each file and why.
    static QString changed_title();
    static QString changed_question();
    int read_file(const char* input_file, const char* annex_file);
    // The annex-name file: activates the annex it names (Nad_Read_Activ_Nadname)
    // and publishes its blocks; what stands in its place instead of a regular
    // file, or a file that cannot be read, goes into read_problems. A file
    // that holds no name (or is larger than the name's lines can be) is
    // damaged: warned of as a name that cannot be read, and kept.
    void read_annex_file(const char* annex_file);

    // The checks themselves; each adds 1 to anzahl_nachweise and replaces its
    // records.
    void biegung_schwelle();
    void querkraft_schwelle();
    void stabilitaet_strebe();
    // Why the strut's buckling factors are beyond the range of numbers (lm2
    // is λ_rel,m²); sets strebe_nicht_berechenbar.
    void strut_beyond_numbers(double lm2);

    // Load-duration class of a text (case ignored; 0 for no class) and the text
    // of a class (empty outside 0..8). Class 5 reads "kurz/sehr kurz" with the
    // flag set, else "--------------".
    static int kled_index(const QString& text);
    static QString kled_text(int klasse, int mit_kurz_sehr_kurz);

    // k_mod of a load-duration class for the sill's material and the service
    // class (0.0 when the table has none). Every combination whose class is
    // not "frei" (8) is computed with it: follow_kmod sets it in every such
    // combination, as the form does before each calculation.
    double kmod_for_class(int kled) const;
    void follow_kmod();

    // Defaults of the constructor; the results are cleared.
    void set_defaults();

    // Whether a load combination carries a force (N_d of the strut, N_d, M_d or
    // V_d of the sill other than 0). Without one nothing is verified: the
    // checks' utilisations of 0 are no result, and nothing may show them as
    // passed (the new position's blank combination "A ständig" carries none).
    bool has_loads() const;

    QVector<LoadCase> lasten;
    // What the last read could not take from the input file (see read_data).
    QStringList read_problems;

    // ---- results ----
    int anzahl_nachweise;
    QVector<NachweisEintrag> nachweise;
    // step-joint check
    double alpha; // gamma / 2 [rad]
    double kcr_sw;
    double kcr_st;
    double eta_versatz;
    double lv_min;
    QVector<ErgVersatz> erg_versatz;
    // The step depths deeper than the joint allows; with one, every
    // combination's u is infinite (not verified).
    QVector<StepDepthExcess> tv_zu_tief;
    // Why a check could not be worked out: a section value or a resistance
    // of stored sizes far beyond their ranges that no number of the
    // calculation holds (W_n of h_G = 1e300 mm, S_1R,d of a step as wide as
    // the largest number), which leaves every combination without a
    // utilisation; or a result of a load far beyond its range that no double
    // holds, which leaves only the combinations with it so (their records'
    // nicht_berechenbar). In the words of the list, the window and a run
    // without window (UTF-8); empty when every combination was worked out.
    QString versatz_nicht_berechenbar, biegung_nicht_berechenbar, schub_nicht_berechenbar, strebe_nicht_berechenbar;
    // Whether a check's largest utilisation is left open: a combination that
    // could not be worked out has none, and none of those that have one
    // fails, so no value of the check can be given; its eta_* is then
    // infinite (not verified) and every view says "nicht berechenbar". Where
    // one of the others fails, eta_* is the largest utilisation of those that
    // have one. gesamt_offen says the same of eta_gesamt over the checks.
    bool versatz_offen, biegung_offen, schub_offen, strebe_offen, gesamt_offen;
    // bending and axial force of the sill
    double bn_biegung, hn_biegung, an_biegung, wn_biegung, ez_schwelle;
    double fmk_sw, ftk_sw, fck_sw;
    double eta_biegung;
    QVector<ErgBiegung> erg_biegung;
    // shear of the sill
    double bn_schub, hn_schub, an_schub, fvk_sw;
    double eta_schub;
    QVector<ErgSchub> erg_schub;
    // stability of the strut
    double fmk_st, ftk_st, fck_st, e05_st, g05_st;
    double lambda_y, lambda_rel_y, lambda_z, lambda_rel_z, kc_y, kc_z, beta_c, k_y, k_z;
    double a_st, it_st, i_y, i_z, ez_strebe, wy_st, iz_st;
    double sigma_m_crit, lambda_rel_m, k_crit;
    double eta_strebe;
    QVector<ErgStrebe> erg_strebe;
    double eta_gesamt;

    // ---- input ----
    int typ; // Nelu52JointType
    double strebe_leff;
    double balken_hG;
    double balken_b;
    double balken_hD;
    double balken_tv1;
    double balken_tv2;
    double gamma;
    int nw_biegung;
    int nw_schub;
    int nw_strebe;
    int cal_auto;
    int max_tv1;
    int max_tv2;
    int import_zov;
    int import_mat;
    int import_geo;
    int linkes_schnittufer;
    double kh_sw;
    double kh_st;
    int holzart_sw;
    int holzart_st;
    int mit_kh_sw;
    int mit_kh_st;
    int st_wie_sw;
    int holzguete_sw;
    int holzguete_st;
    int nkl;
    int lagesicherung_bolzen;
    int querschnittsschwaechung;
    int stirn_gleich;
    QString lagesicherung_text;
    double d_bolzen;
    double graf_breite;
    double graf_hoehe;
    int masstab_optimal;
    int ausfuehrlich;
    int grafik;
    int nk_zov;

private:
    void clear_results();
    double net_width() const;
    double net_depth() const;

    // The input file as this object last read or wrote it: the host's name
    // it was read under, its path as found and the digest of its bytes (a
    // mark of its own when there was no file; empty when it could not be
    // told, and then a save does not compare).
    std::string input_seen_name;
    std::string input_seen_path;
    QByteArray input_seen;
    // The same of the annex-name file.
    std::string annex_seen_name;
    std::string annex_seen_path;
    QByteArray annex_seen;
    // The annex-name file's bytes as read, and what a save would write for the
    // annex they name: while the annex is the same, a save writes them back
    // unchanged (a blank before the end, CRLF line ends).
    QByteArray annex_read_bytes;
    QByteArray annex_read_as;
};

// write_data's result when the input file or the annex-name file changed
// since it was read or written, or cannot be read.
enum { NELU52_INPUT_CHANGED = 3 };

// The program's one data object.
extern NELU52_DATA nelu52_data;

// The German report of a damaged input file (read_problems of its read): the
// file's name, then one problem a line. calculated: the window goes on with
// the values named once the user confirms them or saves them; otherwise
// nothing is calculated (a run without window).
// An input file that was there but could not be read (no rights, a read the
// disk broke off) is not damaged: its report says that it cannot be read,
// with the disk's error, and a save leaves it as it is.
QString nelu52_read_problems_text(const char* file, const QStringList& problems, bool calculated);
extern const char NELU52_READ_PROBLEMS_TITLE[];    // "Eingabedatei beschädigt"
extern const char NELU52_UNREADABLE_INPUT_TITLE[]; // "Eingabedatei nicht lesbar"
// The title of the report of the last read_file: one of the two above.
const char* Nelu52_Read_Problems_Title();
// The last read_file met an input file that was there but could not be
// read: nothing of it was taken, and a save does not replace it.
bool Nelu52_Input_Unreadable();

// The one threshold of every verdict of the list and the window, the
// system's one limit (base/kovverdict.h): a utilisation up to 1.001 passes
// ("ok.", green), one above it, infinite or not a number fails. One number is
// judged alike on every page, on screen and by the tools.
constexpr double NELU52_VERDICT_LIMIT = KOV_VERDICT_LIMIT;
inline bool nelu52_passes(double u) { return Kov_Verdict_Met(u); }

// The short word for a position without a loaded combination ("keine
// Lastkombination", UTF-8), and the German sentence that says what is missing
// and that nothing was verified.
extern const char NELU52_NO_LOADS[];
QString nelu52_no_loads_text();

// The reason a combination with tension in the strut leaves the step joint not
// verified, in the list's and the window's words (UTF-8).
extern const char NELU52_TENSION_TEXT[];

// The largest step depth that the joint allows (whole millimetres, cut toward
// zero): the smaller of the limit from the sill's depth after DIN EN
// 1995-1-1/NA, NCI NA.12.1, which runs linearly from h_G/4 at 50 degrees to
// h_G/6 at 60 degrees, and h_D cos(gamma). The form holds both step depths at
// or below it; a joint with a deeper step is not verified. *by_strut (when
// given) says whether h_D cos(gamma) is the smaller one.
double max_step_depth(double hG, double hD, double gammaDeg, bool* by_strut = nullptr);

// Texts between Qt and code page 850, the 8-bit texts of the output list, the
// host's files and the libraries: every character of the code page both ways.
QString qstring_from_cp850(const char* text);
// The text in code page 850, newly allocated with malloc (the caller frees it);
// a character the code page lacks becomes '?' (typed texts never hold one:
// nelu52_text_refusal keeps it out).
char* qstring_to_cp850(const QString& text);
// Whether the output list prints a character as another one or not at all
// (the one rule of platform/kovtextrule.h): a control character or the soft
// hyphen, one that code page 850 lacks, or one whose byte the list reads as a
// sign of its font or as its mark-up ("·" would read "³", "©" "ψ", "ê" an
// arrow).
bool nelu52_list_misprints(uint code_point);
// The characters of a text that the list misprints, named once each in code
// page 850 so that a reader knows them ("U+00B7 MIDDLE DOT, U+007F
// Steuerzeichen DEL"); empty when it prints every one as it is.
std::string nelu52_list_misprinted(const QString& text);
// The text as the list prints it: each character it would misprint is "?",
// so that none reads as another sign (the list says so beside it).
QString nelu52_list_printable(const QString& text);
// A code page 850 line that was read through the system's code page, with
// its characters as the host wrote them; a line whose letters were already
// right (Latin-1 umlauts, which code page 850 would show as boxes and signs)
// comes back unchanged. The seven German letters are recognised letter by
// letter in either code page, so a line that mixes both reads right; the
// other signs follow the line as a whole (see nelu52data.cpp).
QString qstring_recode_cp850(const QString& text);

// The German message that refuses a typed text because of its first
// character that the output list (code page 850) cannot show as itself or
// the input file (the system's code page) cannot hold, by the one rule of
// platform/kovtextrule.h; empty when every character can be kept.
// field names the input in the dative ("im Namen der Lastkombination").
QString nelu52_text_refusal(const QString& text, const QString& field);
// The text without the characters that nelu52_text_refusal refuses.
QString nelu52_storable_text(const QString& text);
// The longest typed text the input file holds: its reader takes a line of at
// most this many bytes, and each character a stored text may hold is one
// byte of the system's code page.
enum { NELU52_TEXT_MAX_BYTES = 4095 };
// The most load combinations a position holds: the result pages of the list
// number their rows in a column three digits wide, and one import of forces
// brings at most 416 (its buffer of 80 000 bytes holds 833 result rows of
// both cuts). A larger count on line 4 of an input file is damage, refused
// before anything of the file is read.
enum { NELU52_LOAD_CASES_MAX = 999 };
// The German message that refuses what goes beyond NELU52_TEXT_MAX_BYTES;
// field names the input in the dative as above.
QString nelu52_text_limit_message(const QString& field);

// The system's 8-bit code page of this program: Windows-1252 (every byte maps
// to one character and back).
QString qstring_from_system8(const QByteArray& bytes);
QByteArray qstring_to_system8(const QString& text);
