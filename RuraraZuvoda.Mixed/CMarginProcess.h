// The process of the margin view. It keeps no design data: edits go to the manager's margin view
// controller (borrowed, never freed) or to the manager, and the element model decides whether an
// edit is allowed. It also owns the margin-line files of the case folder: the working files a
// case loads, and the temporary copies written before a coping is generated, reported when the
// view opens beside an undefined coping and removed after a save or when the facade goes.
// Temporary saves and restores always put the element's own path (and, for a save, its changed
// state) back, whatever happens. Every operation but disposal and the three emergence-radius and
// secondary-line forwards runs in the call frame.
#pragma once

#include "RuraraZuvoda.Mixed/ViewProcess.h"

#include <string>
#include <string_view>

namespace RuraraZuvoda::Obscure {

using Mixed::eChangeSpan;
using Mixed::eSurfaceType;
using Mixed::sCollarZone;

class RZMX_API CMarginProcess : public Mixed::CEditingViewProcess<Mixed::IMarginProcess, Adaptor::CPrepMargin> {
public:
    static const std::string MarginPrefix;  // "MarginLine_"
    static const std::string _MarginPrefix; // "_MarginLine_"

    // Makes the facade create this process for a case with a defined framework.
    static void Register();

    // Whether a file name (no folder) is a temporary margin-line copy: "~$MarginLine_" or
    // "~$_MarginLine_", one or more decimal digits, ".asd".
    static bool IsTempMarginFileName(std::string_view name);
    // Whether a margin-line path names a secondary (wax-up) line.
    static bool IsSecondaryMarginPath(std::string_view path);

    // Fails through the frame when the manager or the framework is missing.
    CMarginProcess();
    ~CMarginProcess() override;

    // The view is redrawn after an undo or a redo.
    bool PerformUndo() override;
    bool PerformRedo() override;

    bool CleanMarginLineInfo(int nToothNum) override;
    bool CleanSecondaryMarginLineInfo(int nToothNum) override;
    bool LoadTempMarginLine(int nToothNum) override;
    bool RemoveTempMarginLine(int nToothNum) override;
    bool IsMarginLineLoaded(int nToothNum) override;
    bool IsSecondaryMarginLineLoaded(int nToothNum) override;
    bool GenerateCoping(int nToothNum) override;
    bool RejectCoping(int nToothNum) override;
    int GetActiveTooth() override;
    void EnableSketchingOnTooth(bool bVal) override;
    void ModifySpan(eChangeSpan spanChange) override;
    void EnablePartialNudgeOnTooth(bool bVal) override;
    void EnablePointSelection(bool bEnable) override;
    bool EnablePoint2PointMeasure() override;
    bool EnableCopingShellMeasure() override;
    bool CheckAndRestorePartNudgeSpan() override;
    bool ClearCurrentNudgeSpan() override;
    void NudgeMargin(bool bZ_Up) override;
    void SmoothMargin() override;
    bool IsValidMarginLine() override;
    eSurfaceType GetActiveSketchingUnit() override;
    void SetActiveSketchingUnit(eSurfaceType etype) override;
    void CreateSecondaryMarginLineForAllWaxPrep() override;
    void SetWaxUpTransparency(bool bVal) override;
    void ShowMainViewPortOnly(bool bVal) override;
    void EnableCollarOnTooth(bool bVal) override;
    bool ClearCurrentCollarSpan() override;
    void ModifyCollarSpan(eChangeSpan spanChange) override;
    float GetCollarHeight(int nToothNum) override;
    float GetCollarWidth(int nToothNum) override;
    void SetCollarHeight(int nToothNum, float nHeight) override;
    void SetCollarWidth(int nToothNum, float nWidth) override;
    void CloseCollar(int nToothNum) override;
    void OpenCollar(int nToothNum) override;
    bool IsCollarClosed(int nToothNum) override;
    void SetEmergenceProfileRadiusActive(int nToothNum, bool bIsActive) override;
    bool IsEmergenceProfileRadiusActive(int nToothNum) override;

    // The bridge's own.
    void CheckMarginTempFileExists(int nToothNum) override;
    bool RemoveAllTempFiles() override;
    bool LoadMarginLine(int nToothNum, const char* filePath) override;
    // Applies a saved collar to the tooth's primary line; true unless it fails.
    bool LoadCollarInfo(int nToothNum, const sCollarZone* collar);

protected:
    static const std::string MarginTempFileName;      // "~$MarginLine_"
    static const std::string _MarginTempFileName;     // "~$_MarginLine_"
    static const std::string MarginTempFileExtension; // ".asd"

    void Init() override;
    // Both temporary copies of a tooth; the secondary one only after the primary succeeded.
    bool SaveMarginTempFile(int nToothNum);

private:
    bool SaveMarginTempFile(int nToothNum, bool bIsPrimaryMarginLine);
    bool LoadTempMarginLine(int nToothNum, bool bIsPrimaryMarginLine);
    // Checks the rule for an edit of the controller's current line of tooth t.
    void RequireEditAllowed(int t, bool nudgeOrSmooth);
    void SetCollarValue(int nToothNum, float value, float sCollarZone::*field);
    void DisplayCollar(int nToothNum, bool close);

    std::string m_WorkingDirectory;
};

} // namespace RuraraZuvoda::Obscure
