"""What a phone's screen and keyboard send, through Chromium's DevTools protocol: taps, text a
soft keyboard inserts, and text it composes before it commits it."""


def centre(driver, element):
    box = driver.execute_script("""
        const box = arguments[0].getBoundingClientRect();
        return [box.left + box.width / 2, box.top + box.height / 2];""", element)
    return box


def tap(driver, element):
    """A finger on the element's centre and off it again."""
    driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
    x, y = centre(driver, element)
    point = {"x": x, "y": y}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart",
                                                        "touchPoints": [point]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def insert_text(driver, text):
    """Text as a soft keyboard commits it: no key event per character."""
    driver.execute_cdp_cmd("Input.insertText", {"text": text})


def compose(driver, text):
    """Text a soft keyboard is still composing (its key events say 229), shown but not committed."""
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": "Unidentified",
                                                      "windowsVirtualKeyCode": 229})
    driver.execute_cdp_cmd("Input.imeSetComposition", {"text": text, "selectionStart": len(text),
                                                       "selectionEnd": len(text)})
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Unidentified",
                                                      "windowsVirtualKeyCode": 229})
