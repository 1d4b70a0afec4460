# What the generators share for --check and for writing: whether a committed file still holds
# what a generator makes, and the update of the files that differ. Standard library only.
import os


def holds(path, text):
    # A missing file holds nothing.
    try:
        with open(path, encoding="utf-8") as current:
            return current.read() == text
    except FileNotFoundError:
        return False


def update(files, check):
    """Writes each file of {path: bytes} whose bytes differ, its folders made as needed (only
    compares with check); returns the paths that differ."""
    differences = []
    for path, content in files.items():
        current = open(path, "rb").read() if os.path.exists(path) else None
        if current == content:
            continue
        differences.append(path)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content)
    return differences


def remove(paths, check):
    """Deletes the files a generator no longer makes (only names them with check); returns them."""
    paths = list(paths)
    if not check:
        for path in paths:
            os.remove(path)
    return paths
