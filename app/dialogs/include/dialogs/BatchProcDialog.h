// "Batch File Processing": the user builds a chain of steps, picks the
// input and output folders, saves and loads chains as batch files, and runs
// the chain over the input folder with Apply, the run's log shown below.
#pragma once

#include "dialogs/BatchStep.h"
#include "shellui/DialogBases.h"

#include <array>
#include <memory>
#include <string>

class MonitoringPause;

class CBatchProcDialog : public CQVTDialog {
public:
    explicit CBatchProcDialog(CWnd* parent);
    ~CBatchProcDialog() override;

    const BatchChain& Chain() const { return chain_; }
    const std::array<std::string, kBatchStepKinds>& KindNames() const { return names_; }

    // Fills the step through its kind's dialog; FALSE when cancelled (the
    // step is then unchanged).
    BOOL EditStep(int kind, std::string* text, BatchStep& step, BOOL existing);
    void RefreshStepList();
    BOOL IsLastStepConversion() const;
    // 0 on success, -1 after telling the user why not.
    int WriteBatchFile(const std::string& path);
    int ReadBatchFile(const std::string& path);

protected:
    BOOL OnInitDialog() override;
    // Apply: runs the chain; the dialog stays open with the log.
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnInsert();
    afx_msg void OnRemove();
    afx_msg void OnClear();
    afx_msg void OnEdit();
    afx_msg void OnSaveChain();
    afx_msg void OnLoadChain();
    afx_msg void OnBrowseInput();
    afx_msg void OnBrowseOutput();
    DECLARE_MESSAGE_MAP()

private:
    int SelectedKind() const;
    int SelectedStep() const;
    void ShowNamed(UINT id, const std::string& name);
    void BrowseFolder(int ownEdit, int otherEdit);
    std::string ChooseBatchFile(bool save);
    void AddLogLine(const std::string& line);

    std::unique_ptr<MonitoringPause> monitoringPause_;
    std::array<std::string, kBatchStepKinds> names_;
    BatchChain chain_;
    std::string log_;
};

// Makes the main frame's Batch Process command open this dialog.
void RegisterBatchProcessing();
