// The application's commands that are not geometric operations on one entity. The command
// table runs each on a fresh object that is destroyed after the command.
//
// Settings read when a command runs ([Application] of the application ini): ReleaseHost,
// ReleasePath and ProductWebAddress (QueryWebservice), BugReportCommand (RaiseBug),
// TestPassPhrase and TestIV (TestDataEncryption); the "CopingParams" file for the coping commands.
#pragma once

#include <string>

#include "VUZ/Entities/VUZ_AbstractEntity.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CCopingGenerator;

class CAppUtils;
VUZ_EXTERN_CLASS_LIST(CAppUtils);

class VUZ_API CAppUtils : public CAbstractEntity, private CParallelLinkListElement<CAppUtils> {
public:
    CAppUtils();
    ~CAppUtils() override;
    CAppUtils(const CAppUtils&) = delete;
    CAppUtils& operator=(const CAppUtils&) = delete;

    // Destroys every unlocked real entity on a visible layer after a Yes (asked only outside a
    // script and when there is one) and restarts the entities' numbering.
    void New();
    void ExitApplication();
    void ShowAboutDlg();
    void CoreDumpAll();
    void EditApplicationIniFile();
    void CreateNewUUID();
    void DisplayMacAddress();
    void ResetProfiling();
    void ShowProfiling();
    void NewTestScript();
    void AddVUVKey();
    void QueryWebservice();
    void RaiseBug();
    void TestDataEncryption();
    void BuildCoping2();
    void BuildCopingWithCollar();
    void TestFunctionDLL();
    void TestRoutine();

    // The release text of an answer of the release check: its first four characters when it has 4
    // to 9 bytes and a "." second; empty otherwise.
    static std::string ReleaseOfAnswer(const std::string& answer);

    // Called by the coping commands once the coping is built, while the generator still holds its
    // copies of the inputs (tests); null: none.
    using CopingObserver = void (*)(CCopingGenerator& generator);
    static void SetCopingObserver(CopingObserver observer);

private:
    friend class CParallelLinkListHeader<CAppUtils>;
    friend class CParallelLinkListElement<CAppUtils>;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CAppUtils, "class VUZ::CAppUtils")
