"""Assembles the sample installation CD into a folder of the build tree.

usage: assemble.py SOURCE OUT install=PATH dpinst=PATH setup=PATH LANGUAGE=DLL... suite=PATH...
The suite's files (programs, libraries, plug-ins, help files and the product
set-up; a folder is copied with its content) go into the CD's "Utilities"
folder, from where the product set-up installs them. Text files are written in
the ANSI code page 1252, as the installer reads them."""
import os
import re
import shutil
import sys

import media

TEXT = (".ini", ".txt", ".inf")


def copy_text(source, target):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    with open(target, "w", encoding="cp1252", newline="\r\n") as f:
        f.write(text)


def copy_tree(source, target):
    os.makedirs(target, exist_ok=True)
    for name in sorted(os.listdir(source)):
        s, t = os.path.join(source, name), os.path.join(target, name)
        if os.path.isdir(s):
            copy_tree(s, t)
        elif name.lower().endswith(TEXT):
            copy_text(s, t)
        else:
            shutil.copyfile(s, t)


def language_folders(ap_ini):
    """The folder names of AP.INI [Language] (text before the first comma)."""
    folders, section = [], None
    with open(ap_ini, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line.strip("[]").upper()
            elif section == "LANGUAGE" and "=" in line and not line.upper().startswith("DEFAULT"):
                folders.append(line.split("=", 1)[1].split(",")[0])
    return folders


def main():
    source, out = sys.argv[1], sys.argv[2]
    pairs = [arg.split("=", 1) for arg in sys.argv[3:]]
    inputs = {name: path for name, path in pairs if name != "suite"}
    suite = [path for name, path in pairs if name == "suite"]
    tmp = out + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    # The program folder: Model.ini, driver package, folders of the set-ups.
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if name in ("models", "languages"):
            continue
        if os.path.isdir(path):
            copy_tree(path, os.path.join(tmp, name))
        elif name.lower().endswith(TEXT) or name.lower().endswith(".cat"):
            os.makedirs(tmp, exist_ok=True)
            (copy_text if name.lower().endswith(TEXT) else shutil.copyfile)(path, os.path.join(tmp, name))
    shutil.copyfile(inputs["install"], os.path.join(tmp, "install.exe"))
    shutil.copyfile(inputs["dpinst"], os.path.join(tmp, "dpinst.exe"))
    shutil.copyfile(inputs["dpinst"], os.path.join(tmp, "dpinst64.exe"))
    for folder in ("Driver", "Apps", "Reader"):
        os.makedirs(os.path.join(tmp, folder), exist_ok=True)
        shutil.copyfile(inputs["setup"], os.path.join(tmp, folder, "Setup.exe"))
    utilities = os.path.join(tmp, "Utilities")
    os.makedirs(utilities, exist_ok=True)
    for path in suite:
        target = os.path.join(utilities, os.path.basename(path))
        (shutil.copytree if os.path.isdir(path) else shutil.copyfile)(path, target)
    # What the system shows and starts when the CD is inserted.
    with open(os.path.join(tmp, "install.ico"), "wb") as f:
        f.write(media.install_icon())
    with open(os.path.join(tmp, "autorun.inf"), "w", encoding="cp1252", newline="\r\n") as f:
        f.write("[autorun]\nopen=install.exe\nicon=install.ico\nlabel=Oskarin QuickScan\n")
    # One folder per model: AP.INI, icon, cursor, sounds and the language folders.
    pictures = {}
    for model in sorted(os.listdir(os.path.join(source, "models"))):
        model_source = os.path.join(source, "models", model)
        model_out = os.path.join(tmp, model)
        copy_tree(model_source, model_out)
        with open(os.path.join(model_out, "install.ico"), "wb") as f:
            f.write(media.install_icon())
        with open(os.path.join(model_out, "Hand.cur"), "wb") as f:
            f.write(media.hand_cursor())
        media.tone(os.path.join(model_out, "Click.wav"), 880, 60)
        media.tone(os.path.join(model_out, "Over.wav"), 660, 40)
        media.tone(os.path.join(model_out, "Leave.wav"), 440, 40)
        for language in language_folders(os.path.join(model_source, "AP.INI")):
            language_out = os.path.join(model_out, language)
            copy_tree(os.path.join(source, "languages", language), language_out)
            shutil.copyfile(inputs[language], os.path.join(language_out, "Language.Dll"))
            if language not in pictures:
                pictures[language] = media.language_pictures(language)
            for name, data in pictures[language].items():
                with open(os.path.join(language_out, name), "wb") as f:
                    f.write(data)
            # The manuals and the FAQ: PDF files made from their texts.
            documents = os.path.join(os.path.dirname(os.path.abspath(source)), "documents", language)
            for name in sorted(os.listdir(documents)) if os.path.isdir(documents) else []:
                pdf = os.path.splitext(name)[0] + ".pdf"
                with open(os.path.join(language_out, pdf), "wb") as f:
                    f.write(media.document_pdf(os.path.join(documents, name)))
    # The second disc: the set-up of the application that lies on it. The
    # tests and the demo "insert" it by copying it over the first.
    disc2, disc2_tmp = out + "-disc2", out + "-disc2.tmp"
    shutil.rmtree(disc2_tmp, ignore_errors=True)
    os.makedirs(os.path.join(disc2_tmp, "Cards"))
    shutil.copyfile(inputs["setup"], os.path.join(disc2_tmp, "Cards", "Setup.exe"))
    shutil.rmtree(disc2, ignore_errors=True)
    os.replace(disc2_tmp, disc2)
    shutil.rmtree(out, ignore_errors=True)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
