// Where a plug-in finds its template: the context's template key is open on
// HKCU <manager key path>\<template key path>.
#pragma once
#include <string>

// The template key path below the manager key (what the job file's
// "Summary" names as the job kind); the key's last name when the key does
// not lie below the manager key.
std::string TemplateKeyPath(const std::string& templateKeyFullPath,
                            const std::string& managerKeyPath);
// The template key's own name, by which tests switch its plug-in.
std::string TemplateName(const std::string& templateKeyFullPath);
